/*
 * Carries the editor's block-level edits: start-up, emptying a project, removing, renaming and
 * replacing blocks, and placing the caret. A removal first checks canModifyScreenplay, pushes undo
 * if asked, takes the blocks out together with their dual-dialogue data, and ends in
 * finishStructuralChange, which resets caret and selection, lays out again and sends the notices.
 * That last step needs at least one block, so an emptied list gets a new heading before it. Block
 * ids come from one counter that must stay above the ids in use, dual-dialogue columns included.
 */
#include "model/screenplayeditor.h"

#include "beats/altrail.h"
#include "beats/beatrail.h"
#include "model/screenplaydocument.h"
#include "model/textunits.h"

#include <algorithm>

ScreenplayEditor::ScreenplayEditor(QObject *parent)
    : QObject(parent), m_spellChecker(nullptr)
{
    m_spellChecker.loadDictionary();
    m_spellChecker.loadUserDictionary();

    // The list starts with one empty heading because the caret indexes into it; id 1 is taken, so
    // the counter goes on at 2.
    m_screenplayBlocks.append(ScreenplayBlock(1, SceneHeading));
    m_nextBlockId = 2;
    m_cursorBlock = 0;
    m_cursorPos = 0;
    rebuildEntireLayout();

    m_caretVisible = true;
    m_caretTimer.setInterval(400);
    connect(&m_caretTimer, &QTimer::timeout, this, &ScreenplayEditor::blinkCaret);
    m_caretTimer.start();
}

ScreenplayEditor::~ScreenplayEditor() = default;

void ScreenplayEditor::blinkCaret()
{
    m_caretVisible = !m_caretVisible;
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::setTagMode(bool enabled)
{
    if (m_tagMode == enabled)
        return;
    m_tagMode = enabled;
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::setSpellCheckEnabled(bool enabled)
{
    if (m_spellCheckEnabled == enabled)
        return;
    m_spellCheckEnabled = enabled;
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::setHighlightingAlt(bool enabled)
{
    m_highlightingAlt = enabled;
    Q_EMIT repaintRequested();
}

bool ScreenplayEditor::hasEditorialColors() const
{
    return std::any_of(m_screenplayBlocks.cbegin(), m_screenplayBlocks.cend(),
                       [](const ScreenplayBlock &block) { return block.hasEditorialColors(); });
}

void ScreenplayEditor::updateShortcutContext()
{
    // clearProject leaves an empty list with the caret at block 0, so the index has to be checked
    // before it is used.
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return;
    const ScreenplayBlock &block = m_screenplayBlocks.at(m_cursorBlock);
    Q_EMIT shortcutContextChanged(block.type(), !block.text().isEmpty());
}

// ---- structural operations ------------------------------------------------

void ScreenplayEditor::clearProject()
{
    // Nothing is stored back: the project is replaced.
    clearRevisionState();

    // No heading is put back and no layout follows here, so the caller has to fill the list next;
    // setScreenplayBlocks does so even when handed no blocks.
    m_screenplayBlocks.clear();
    m_pageNotes.clear();
    m_dualDialogues.clear();

    if (m_altRail)
        m_altRail->clearMarkers();
    resetLinkedModelsForNewProject();

    m_cursorBlock = 0;
    m_cursorPos = 0;

    // A new or opened project starts without the old one's history, clipboard
    // or selections, so nothing can reach back into the replaced script.
    m_undoStack.clear();
    m_undoIndex = -1;
    m_liveListKey = kMainScriptList;
    m_parkedUndoHistories.clear();
    m_clipboardMode = 0;
    m_clipboardBlocks.clear();
    m_clipboardDualDialogues.clear();
    m_cutOriginIndex = -1;
    if (m_altRail)
        m_altRail->cancelPendingAltInsert();
    m_selectedBlockIds.clear();
    m_selectionStartBlock = -1;
    m_selectionStartPos = 0;
    m_selectionEndBlock = -1;
    m_selectionEndPos = 0;
}

void ScreenplayEditor::normalizeDocument()
{
    // After a join i stays put, so three dialogue blocks in a row all end up in the first, which
    // keeps its id. Joining "Hi" and "there" gives an offset of 3: a run at 0 in the second block
    // moves to 3, and a caret at 2 moves to 5.
    int i = 1;
    while (i < m_screenplayBlocks.size()) {
        ScreenplayBlock &previous = m_screenplayBlocks[i - 1];
        const ScreenplayBlock &current = m_screenplayBlocks.at(i);
        const bool bothParenthetical = previous.type() == Parenthetical && current.type() == Parenthetical;
        const bool bothDialogue = previous.type() == Dialogue && current.type() == Dialogue;
        if (bothParenthetical || bothDialogue) {
            // Join with a space and carry the second block's runs along, so
            // no word is dropped and formatting stays on its text.
            QString joined = previous.text();
            int offset = int(joined.size());
            if (!joined.isEmpty() && !current.text().isEmpty()) {
                joined += QLatin1Char(' ');
                ++offset;
            }
            joined += current.text();
            for (TextFormatRange run : current.formatRanges()) {
                run.start += offset;
                previous.formatRanges().append(run);
            }
            previous.setText(joined);
            m_screenplayBlocks.removeAt(i);
            // A caret in the joined block follows its text; one further down just moves up with
            // its block.
            if (m_cursorBlock >= i) {
                if (m_cursorBlock == i)
                    m_cursorPos += offset;
                --m_cursorBlock;
            }
        } else {
            ++i;
        }
    }
}

void ScreenplayEditor::appendEmptySceneHeadingIfEmpty()
{
    if (!m_screenplayBlocks.isEmpty())
        return;
    m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, SceneHeading));
    // Just the block index is set here; finishStructuralChange and setScreenplayBlocks set the
    // position afterwards.
    m_cursorBlock = 0;
}

void ScreenplayEditor::insertBlocks(int at, const QList<ScreenplayBlock> &blocks)
{
    // An index past either end is pulled in, so 99 in a list of 5 appends. The caret and the
    // blocks' ids are left to the caller.
    const qsizetype index = std::clamp<qsizetype>(at, 0, m_screenplayBlocks.size());
    // Opening the gap in one go moves the tail once instead of once per block.
    m_screenplayBlocks.insert(index, blocks.size(), ScreenplayBlock());
    std::copy(blocks.cbegin(), blocks.cend(), m_screenplayBlocks.begin() + index);
}

void ScreenplayEditor::removeBlocksWithIds(const QSet<int> &ids)
{
    if (ids.isEmpty())
        return;
    m_screenplayBlocks.removeIf([this, &ids](const ScreenplayBlock &block) {
        if (!ids.contains(block.blockId()))
            return false;
        // The hash is keyed by block id; for a block that has no entry there this does nothing.
        m_dualDialogues.remove(block.blockId());
        return true;
    });
}

// The tail shared by the block removals: caret at the end of its block,
// selections cleared, full re-layout and the usual notices.
void ScreenplayEditor::finishStructuralChange()
{
    // With an empty list the upper bound would be -1, below the lower one, which std::clamp does
    // not allow.
    m_cursorBlock = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
    m_cursorPos = int(m_screenplayBlocks.at(m_cursorBlock).text().size());
    m_selectedBlockIds.clear();
    m_selectionStartBlock = -1;
    m_selectionStartPos = 0;
    m_selectionEndBlock = -1;
    m_selectionEndPos = 0;
    m_unsavedChanges = true;
    rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

bool ScreenplayEditor::removeBlockById(int blockId, bool pushUndo)
{
    if (!canModifyScreenplay())
        return false;
    int index = -1;
    for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
        if (m_screenplayBlocks.at(i).blockId() == blockId) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return false;
    // Undo is pushed after the search, so an unknown id leaves no step behind.
    if (pushUndo)
        pushUndoState();
    m_dualDialogues.remove(blockId);
    m_screenplayBlocks.removeAt(index);
    // The caret goes to the block that moved into the gap. Removing the last of three sets 2,
    // which finishStructuralChange clamps to 1.
    m_cursorBlock = index;
    appendEmptySceneHeadingIfEmpty();
    finishStructuralChange();
    return true;
}

void ScreenplayEditor::removeBlocksByIds(const QList<int> &ids, bool pushUndo)
{
    if (ids.isEmpty() || !canModifyScreenplay())
        return;
    if (pushUndo)
        pushUndoState();
    removeBlocksWithIds(QSet<int>(ids.cbegin(), ids.cend()));
    appendEmptySceneHeadingIfEmpty();
    finishStructuralChange();
}

void ScreenplayEditor::deleteSelectedBlocks(bool pushUndo)
{
    if (!canModifyScreenplay())
        return;
    if (m_revisionMode) {
        const QSet<int> selected(m_selectedBlockIds.cbegin(), m_selectedBlockIds.cend());
        QList<int> headings;
        for (const ScreenplayBlock &block : m_screenplayBlocks) {
            if (block.type() == SceneHeading && selected.contains(block.blockId()))
                headings.append(block.blockId());
        }
        // With a heading selected, this branch does the whole deletion and returns; the headings
        // remain, so no empty one needs adding.
        if (!headings.isEmpty()) {
            if (pushUndo)
                pushUndoState();
            // A locked script keeps its scene numbers: the heading stays as
            // "OMITTED" and its scene body goes.
            for (int h = int(headings.size()) - 1; h >= 0; --h) {
                // The heading is found again by its id, as indices go stale while bodies are
                // removed.
                int j = 0;
                while (j < m_screenplayBlocks.size() && m_screenplayBlocks.at(j).blockId() != headings.at(h))
                    ++j;
                if (j >= m_screenplayBlocks.size())
                    continue;
                int end = j + 1;
                while (end < m_screenplayBlocks.size() && m_screenplayBlocks.at(end).type() != SceneHeading)
                    ++end;
                // Body blocks go from the back, so the indices still to visit stay right: with
                // headings at 2 and 5, block 4 goes and then 3.
                for (int k = end - 1; k > j; --k) {
                    m_dualDialogues.remove(m_screenplayBlocks.at(k).blockId());
                    m_screenplayBlocks.removeAt(k);
                }
                m_screenplayBlocks[j].setText(QStringLiteral("OMITTED"));
                m_screenplayBlocks[j].formatRanges().clear();
            }
            finishStructuralChange();
            return;
        }
    }

    if (pushUndo)
        pushUndoState();
    removeBlocksWithIds(QSet<int>(m_selectedBlockIds.cbegin(), m_selectedBlockIds.cend()));
    appendEmptySceneHeadingIfEmpty();
    finishStructuralChange();
}

void ScreenplayEditor::renameCharacter(const QString &oldName, const QString &newName)
{
    if (!canModifyScreenplay())
        return;
    // The whole text must match: renaming ANNA leaves a cue reading ANNA (V.O.) as it is.
    const auto matches = [&oldName](const ScreenplayBlock &block) {
        return block.type() == Character && block.text() == oldName;
    };
    // Asked first so that a rename without a match pushes no undo state.
    const bool changed =
        std::any_of(m_screenplayBlocks.cbegin(), m_screenplayBlocks.cend(), matches);
    if (changed) {
        // A rename is an edit of its own, so undo takes it back.
        pushUndoState();
        for (ScreenplayBlock &block : m_screenplayBlocks) {
            if (matches(block))
                block.setText(newName);
        }
        rebuildEntireLayout();
    }
    updateShortcutContext();
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::setScreenplayBlocks(const QList<ScreenplayBlock> &blocks,
                                           const QHash<int, DualDialogueData> &dualDialogues)
{
    m_screenplayBlocks = blocks;
    m_dualDialogues = dualDialogues;
    // The counter must pass the ids of the new script, column blocks included, before a heading
    // may be appended below, which draws from it. A highest id of 12 gives at least 13; the
    // counter is not lowered for a smaller script.
    for (const ScreenplayBlock &block : m_screenplayBlocks)
        m_nextBlockId = std::max(m_nextBlockId, block.blockId() + 1);
    for (const DualDialogueData &data : m_dualDialogues) {
        for (const ScreenplayBlock &block : data.left + data.right)
            m_nextBlockId = std::max(m_nextBlockId, block.blockId() + 1);
    }
    appendEmptySceneHeadingIfEmpty();
    // The old caret may lie outside the new script, so the block is clamped first and the position
    // then fitted to that block's text.
    m_cursorBlock = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
    m_cursorPos = TextUnits::snapped(m_screenplayBlocks.at(m_cursorBlock).text(), m_cursorPos);
    m_selectedBlockIds.clear();
    m_selectionStartBlock = -1;
    m_selectionEndBlock = -1;
    rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

void ScreenplayEditor::setCursorPosition(int block, int pos)
{
    // Needs a list with at least one block, for the clamp as well as for the text lookup.
    m_cursorBlock = std::clamp(block, 0, int(m_screenplayBlocks.size()) - 1);
    m_cursorPos = TextUnits::snapped(m_screenplayBlocks.at(m_cursorBlock).text(), pos);
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT repaintRequested();
}

// The beat rail's beats and act markers and the document's catalogues,
// revisions, lock, title page and production data belong to the project
// that is being replaced.
void ScreenplayEditor::resetLinkedModelsForNewProject()
{
    if (m_beatRail) {
        if (QList<BeatData> *beats = m_beatRail->beats())
            beats->clear();
        m_beatRail->actMarkers().clear();
    }
    // The document is emptied in place, since other objects keep pointers to it.
    if (m_document) {
        m_document->clearCharacters();
        m_document->clearSceneLocations();
        m_document->clearRevisions();
        m_document->productionData()->beginProductionLoad();
        m_document->setScriptLocked(false);
        m_document->titlePage()->resetTitlePage();
    }
}
