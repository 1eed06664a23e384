// Undo snapshots of ScreenplayEditor.
//
// The stack is the live block list's own history (the main script and each
// page revision keep one each, see installLiveBlockList): a snapshot holds
// that list with its dual-dialogue columns, and putting it back leaves the
// columns and ALTs of every other list as they are.
//
// The stack holds whole-list snapshots. Entries up to m_undoIndex are
// states to go back to; entries above it are states to go forward to. Undo
// and redo swap the live state with the entry they restore, so each is the
// exact inverse of the other.
#include "model/screenplayeditor.h"

#include "model/textunits.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kUndoLimit = 200;

// Qt's lists share their storage when copied. A command holding a reference
// into the live lists across a snapshot would otherwise write into the
// snapshot as well, so a snapshot and the live state never share storage,
// down to the lists inside blocks, columns and ALTs.
void own(QList<TextFormatRange> &runs)
{
    if (!runs.isEmpty())
        runs.detach();
}

void own(QList<ScreenplayBlock> &blocks)
{
    if (blocks.isEmpty())
        return;
    blocks.detach();
    for (ScreenplayBlock &block : blocks)
        own(block.formatRanges());
}

void own(QHash<int, DualDialogueData> &columns)
{
    if (columns.isEmpty())
        return;
    columns.detach();
    for (DualDialogueData &data : columns) {
        own(data.left);
        own(data.right);
    }
}

void own(QList<AltRail::AltMarker> &markers)
{
    if (markers.isEmpty())
        return;
    markers.detach();
    for (AltRail::AltMarker &marker : markers) {
        if (marker.alts.isEmpty())
            continue;
        marker.alts.detach();
        for (AltRail::Alt &alt : marker.alts) {
            if (!alt.blockIds.isEmpty())
                alt.blockIds.detach();
            own(alt.blocks);
            own(alt.dualDialogues);
        }
    }
}

} // namespace

ScreenplayEditor::UndoState ScreenplayEditor::liveState() const
{
    UndoState state;
    state.blocks = m_screenplayBlocks;
    own(state.blocks);
    state.dualDialogues = ownDualDialogues(m_screenplayBlocks);
    own(state.dualDialogues);
    if (m_altRail) {
        state.altMarkers = m_altRail->getMarkers();
        own(state.altMarkers);
    }
    state.nextBlockId = m_nextBlockId;
    state.cursorBlock = m_cursorBlock;
    state.cursorPos = m_cursorPos;
    return state;
}

void ScreenplayEditor::pushUndoState()
{
    while (m_undoIndex + 1 < m_undoStack.size())
        m_undoStack.removeLast();
    m_undoStack.append(liveState());
    while (m_undoStack.size() > kUndoLimit)
        m_undoStack.removeFirst();
    m_unsavedChanges = true;
    m_undoIndex = int(m_undoStack.size()) - 1;
    // Whatever comes next is an edit of its own.
    m_editRun = NoRun;
}

// Typing checkpoints close the current run of typing at a sentence end and
// at every third word; the next key then starts a new undo step.
void ScreenplayEditor::maybePushTypingUndo(ScreenplayBlockType type, const QString &newText,
                                           const QString &input)
{
    if (type != Action && type != Character && type != Dialogue)
        return;
    bool checkpoint = false;
    if (input == QLatin1String(".") || input == QLatin1String("!") || input == QLatin1String("?")) {
        checkpoint = true;
    } else if (input == QLatin1String(" ")) {
        const int words = int(newText.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        checkpoint = words > 1 && words % 3 == 0;
    }
    if (checkpoint)
        m_editRun = NoRun;
}

QHash<int, DualDialogueData> ScreenplayEditor::ownDualDialogues(const QList<ScreenplayBlock> &blocks) const
{
    QHash<int, DualDialogueData> own;
    for (const ScreenplayBlock &block : blocks) {
        if (block.type() == DualDialogue) {
            const auto it = m_dualDialogues.constFind(block.blockId());
            if (it != m_dualDialogues.cend())
                own.insert(it.key(), it.value());
        }
    }
    return own;
}

namespace {

QSet<int> blockIdsOf(const QList<ScreenplayBlock> &a, const QList<ScreenplayBlock> &b)
{
    QSet<int> ids;
    for (const ScreenplayBlock &block : a)
        ids.insert(block.blockId());
    for (const ScreenplayBlock &block : b)
        ids.insert(block.blockId());
    return ids;
}

} // namespace

void ScreenplayEditor::restoreUndoState(const UndoState &state)
{
    // Only what belongs to this list's blocks, now or in the snapshot, is
    // taken back.
    const QSet<int> ids = blockIdsOf(m_screenplayBlocks, state.blocks);
    for (const int id : ids)
        m_dualDialogues.remove(id);
    for (auto it = state.dualDialogues.cbegin(); it != state.dualDialogues.cend(); ++it)
        m_dualDialogues.insert(it.key(), it.value());
    own(m_dualDialogues);
    // A waiting ALT insert belongs to the state being replaced.
    dropPendingAltInsert();
    if (m_altRail) {
        // Markers anchored in another list's blocks stay; without any, the
        // snapshot's markers come back exactly as they were. The ALTs belong
        // to the main script: its own undo puts them all back, also those
        // whose anchor is in no list (deleted, or above the first block).
        QList<AltRail::AltMarker> markers;
        for (const AltRail::AltMarker &marker : m_altRail->getMarkers()) {
            if (!ids.contains(marker.anchorBlockId))
                markers.append(marker);
        }
        if (markers.isEmpty() || !m_revisionMode) {
            markers = state.altMarkers;
        } else {
            for (const AltRail::AltMarker &marker : state.altMarkers) {
                if (ids.contains(marker.anchorBlockId))
                    markers.append(marker);
            }
        }
        own(markers);
        m_altRail->setMarkers(markers);
    }
    m_screenplayBlocks = state.blocks;
    own(m_screenplayBlocks);
    // Ids handed out since stay used: an undone block's id is never reused.
    m_nextBlockId = std::max(m_nextBlockId, state.nextBlockId);
    m_cursorBlock = state.cursorBlock;
    m_cursorPos = state.cursorPos;
    if (m_screenplayBlocks.isEmpty())
        m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, SceneHeading));
    clampCaretAndSelection();
    m_editRun = NoRun;
    m_unsavedChanges = true;
    rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::clampCaretAndSelection()
{
    const int count = int(m_screenplayBlocks.size());
    m_cursorBlock = std::clamp(m_cursorBlock, 0, count - 1);
    m_cursorPos = TextUnits::snapped(m_screenplayBlocks.at(m_cursorBlock).text(), m_cursorPos);
    clampTextSelection();
    if (m_selectedBlockIds.isEmpty())
        return;
    const QSet<int> selected(m_selectedBlockIds.cbegin(), m_selectedBlockIds.cend());
    QList<int> kept;
    for (const ScreenplayBlock &block : std::as_const(m_screenplayBlocks)) {
        if (selected.contains(block.blockId()))
            kept.append(block.blockId());
    }
    m_selectedBlockIds = kept;
}

bool ScreenplayEditor::unchangedSince(const UndoState &state) const
{
    // A step that only made, hid or re-anchored an ALT changed the ALTs.
    const QList<AltRail::AltMarker> markers = m_altRail ? m_altRail->getMarkers() : QList<AltRail::AltMarker>();
    return state.blocks == m_screenplayBlocks && state.dualDialogues == ownDualDialogues(m_screenplayBlocks)
        && AltRail::sameMarkers(state.altMarkers, markers);
}

void ScreenplayEditor::performUndo()
{
    if (!canModifyScreenplay())
        return;
    // Snapshots that hold the script as it is now (a load's own snapshot,
    // a command that changed nothing) carry nothing to go back to: they are
    // dropped, so every undo that can change something does.
    while (m_undoIndex >= 0 && unchangedSince(m_undoStack.at(m_undoIndex))) {
        m_undoStack.removeAt(m_undoIndex);
        --m_undoIndex;
    }
    if (m_undoIndex < 0)
        return;
    const UndoState target = m_undoStack.at(m_undoIndex);
    m_undoStack[m_undoIndex] = liveState();
    --m_undoIndex;
    restoreUndoState(target);
    m_clipboardMode = 0;
    m_clipboardBlocks.clear();
    m_clipboardDualDialogues.clear();
    m_cutOriginIndex = -1;
    Q_EMIT editorChanged();
}

void ScreenplayEditor::performRedo()
{
    if (!canModifyScreenplay())
        return;
    while (m_undoIndex + 1 < m_undoStack.size() && unchangedSince(m_undoStack.at(m_undoIndex + 1)))
        m_undoStack.removeAt(m_undoIndex + 1);
    if (m_undoIndex + 1 >= m_undoStack.size())
        return;
    const UndoState target = m_undoStack.at(m_undoIndex + 1);
    m_undoStack[m_undoIndex + 1] = liveState();
    ++m_undoIndex;
    restoreUndoState(target);
    Q_EMIT editorChanged();
}
