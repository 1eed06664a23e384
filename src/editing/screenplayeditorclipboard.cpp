// The block clipboard (cut/copy and placement by the next click), plain-text
// copy, cut and paste through the system clipboard, and smart paste.
#include "model/screenplayeditor.h"

#include "editing/formatruns.h"
#include "editing/pasterecognizer.h"
#include "model/textunits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

namespace {

// Text copy, cut and paste work inside these two types only; blocks of other types are moved whole
// through the block clipboard.
bool isTextSelectable(ScreenplayBlockType type)
{
    return type == Action || type == Dialogue;
}

} // namespace

// A selection counts when both ends name existing blocks and it is not collapsed to a single
// position. The ends may be in either order, so callers get their range from selectionBounds.
bool ScreenplayEditor::textSelectionCounts() const
{
    return m_selectionStartBlock >= 0 && m_selectionEndBlock >= 0
        && m_selectionStartBlock < m_screenplayBlocks.size()
        && m_selectionEndBlock < m_screenplayBlocks.size()
        && (m_selectionStartBlock != m_selectionEndBlock
            || m_selectionStartPos != m_selectionEndPos);
}

void ScreenplayEditor::dropTextSelection()
{
    // Block indexes of -1 make textSelectionCounts return false.
    setTextSelection(-1, 0, -1, 0);
}

// Blocks come out in script order, whatever order they were selected in. The columns of a
// DualDialogue block are kept outside it in m_dualDialogues under its id, so they must be captured
// along with it.
void ScreenplayEditor::captureSelectedBlocks(QList<ScreenplayBlock> &outBlocks,
                                             QHash<int, DualDialogueData> &outColumns) const
{
    outBlocks.clear();
    outColumns.clear();
    const QSet<int> selected(m_selectedBlockIds.begin(), m_selectedBlockIds.end());
    for (const ScreenplayBlock &block : m_screenplayBlocks) {
        if (!selected.contains(block.blockId()))
            continue;
        outBlocks.append(block);
        if (block.type() == DualDialogue)
            outColumns.insert(block.blockId(), m_dualDialogues.value(block.blockId()));
    }
}

void ScreenplayEditor::performCopy()
{
    // Captured into locals first, so that copying with nothing selected leaves the current
    // clipboard as it was.
    QList<ScreenplayBlock> blocks;
    QHash<int, DualDialogueData> columns;
    captureSelectedBlocks(blocks, columns);
    // Nothing selected: no placement to offer.
    if (blocks.isEmpty())
        return;
    // Must come before the clipboard is filled, since it may clear it. Mode 2 marks a copy; the
    // blocks keep their original ids until performPendingInsertion gives each placed one a new id.
    dropPendingAltInsert();
    m_clipboardMode = 2;
    m_clipboardBlocks = blocks;
    m_clipboardDualDialogues = columns;
}

// Moves the selected blocks from the script to the clipboard in mode 1, where they wait for
// performPendingInsertion to place them or putBackPendingCut to return them.
void ScreenplayEditor::performCut()
{
    if (!canModifyScreenplay())
        return;
    int firstIndex = -1;
    const QSet<int> selected(m_selectedBlockIds.begin(), m_selectedBlockIds.end());
    for (int i = 0; i < m_screenplayBlocks.size() && firstIndex < 0; ++i) {
        if (selected.contains(m_screenplayBlocks.at(i).blockId()))
            firstIndex = i;
    }
    // Nothing selected: the caret must stay on a real block.
    if (firstIndex < 0)
        return;
    dropPendingAltInsert();
    // The undo state has to be taken while the blocks are still in the script.
    pushUndoState();
    m_clipboardMode = 1;
    m_cutOriginIndex = firstIndex;
    // Reads blocks and columns from the live script, so it must run before the removal.
    captureSelectedBlocks(m_clipboardBlocks, m_clipboardDualDialogues);
    removeBlocksWithIds(selected);
    m_selectedBlockIds.clear();
    dropTextSelection();
    if (m_screenplayBlocks.isEmpty()) {
        // The script keeps at least one block, so that the caret has a place to stand; here that
        // is an empty heading with a new id.
        m_screenplayBlocks.append(ScreenplayBlock(m_nextBlockId++, SceneHeading));
        m_cursorBlock = 0;
    } else {
        // The caret goes to the block that moved up into the gap, or to the last one. Cutting
        // indexes 3 and 4 of five blocks leaves three, so it lands on 2.
        m_cursorBlock = std::min(firstIndex, int(m_screenplayBlocks.size()) - 1);
    }
    m_cursorPos = 0;
    rebuildLayoutFromBlock(m_cursorBlock);
    updateShortcutContext();
    Q_EMIT editorChanged();
}

// Offers blocks for placement as a cut, so they keep their ids when placed. It does not set
// m_cutOriginIndex; while that is -1, putBackPendingCut drops the blocks instead of inserting
// them.
void ScreenplayEditor::setPendingCut(const QList<ScreenplayBlock> &blocks,
                                     const QHash<int, DualDialogueData> &columns)
{
    m_clipboardBlocks = blocks;
    m_clipboardDualDialogues = columns;
    m_clipboardMode = 1;
}

// The ALT's blocks are still stored in the ALT: dropping them loses nothing.
void ScreenplayEditor::dropPendingAltInsert()
{
    // Read before anything is cleared or cancelled, so that altInsertCancelled is emitted only if
    // an insert really was waiting. m_altRail may be null.
    const bool waiting = m_altRail && m_altRail->pendingInsertAltId() >= 0;
    if (clipboardHoldsAltInsert())
        clearBlockClipboard();
    if (!waiting)
        return;
    m_altRail->cancelPendingAltInsert();
    Q_EMIT altInsertCancelled();
}

// Returns to mode 0, which means nothing is held; 1 is a cut and 2 a copy. The origin index goes
// too, so a later put-back cannot use an old position.
void ScreenplayEditor::clearBlockClipboard()
{
    m_clipboardBlocks.clear();
    m_clipboardDualDialogues.clear();
    m_cutOriginIndex = -1;
    m_clipboardMode = 0;
}

// Returns a cut that was never placed to where it came from, with its old ids. A copy, or a cut
// without an origin, is simply discarded, because the clipboard is cleared in either case.
void ScreenplayEditor::putBackPendingCut()
{
    if (m_clipboardMode == 1 && m_cutOriginIndex >= 0) {
        // The list may have changed since the cut: never insert past its end.
        const int at = std::clamp(m_cutOriginIndex, 0, int(m_screenplayBlocks.size()));
        insertBlocks(at, m_clipboardBlocks);
        for (const ScreenplayBlock &block : std::as_const(m_clipboardBlocks)) {
            // The columns live outside the block list, so they have to be restored separately
            // under the same id.
            if (block.type() == DualDialogue)
                m_dualDialogues.insert(block.blockId(),
                                       m_clipboardDualDialogues.value(block.blockId()));
        }
        // The caret keeps its index, which may now name a shorter block.
        m_cursorBlock = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
        m_cursorPos = TextUnits::snapped(m_screenplayBlocks.at(m_cursorBlock).text(), m_cursorPos);
        m_unsavedChanges = true;
    }
    clearBlockClipboard();
    m_selectedBlockIds.clear();
}

// Places the clipboard blocks above or below the given block and uses them up: a second placement
// needs a new copy or cut.
void ScreenplayEditor::performPendingInsertion(int blockIndex, bool above)
{
    if (m_clipboardBlocks.isEmpty() || !canModifyScreenplay() || blockIndex < 0
        || blockIndex >= m_screenplayBlocks.size())
        return;
    int anchorId;
    int index;
    if (above) {
        // The anchor is the block just before the chosen gap, or -1 at the top of the script.
        // Above block 3 and below block 2 both give index 3 and the id of block 2.
        anchorId = blockIndex == 0 ? -1 : m_screenplayBlocks.at(blockIndex - 1).blockId();
        index = blockIndex;
    } else {
        anchorId = m_screenplayBlocks.at(blockIndex).blockId();
        index = blockIndex + 1;
    }
    index = adjustInsertionIndexForCharacterUnit(index, above);
    // An index equal to the size is allowed and appends at the end.
    index = std::clamp(index, 0, int(m_screenplayBlocks.size()));
    pushUndoState();
    const bool copying = m_clipboardMode == 2;
    QList<ScreenplayBlock> placed;
    placed.reserve(m_clipboardBlocks.size());
    for (const ScreenplayBlock &source : std::as_const(m_clipboardBlocks)) {
        ScreenplayBlock block = source;
        // The originals of a copy are still in the script, so the placed blocks need new ids to
        // keep them unique. Cut blocks have left the script and keep theirs.
        if (copying)
            block.setBlockId(m_nextBlockId++);
        if (block.type() == DualDialogue) {
            // Looked up by the id of the source, because a copied block already has its new id,
            // under which no columns are stored yet.
            DualDialogueData columns = m_clipboardDualDialogues.value(source.blockId());
            if (copying) {
                // The blocks inside the columns have ids of their own, which must be renewed for
                // the same reason.
                for (ScreenplayBlock &b : columns.left)
                    b.setBlockId(m_nextBlockId++);
                for (ScreenplayBlock &b : columns.right)
                    b.setBlockId(m_nextBlockId++);
            }
            m_dualDialogues.insert(block.blockId(), columns);
        }
        placed.append(block);
    }
    insertBlocks(index, placed);
    clearBlockClipboard();
    m_selectedBlockIds.clear();
    dropTextSelection();
    // The caret lands on the last placed block: three blocks inserted at index 5 put it on 7.
    m_cursorBlock = index + int(placed.size()) - 1;
    m_cursorPos = 0;
    rebuildEntireLayout();
    updateShortcutContext();
    Q_EMIT altInsertCompleted(anchorId);
    Q_EMIT editorChanged();
}

void ScreenplayEditor::performTextCopy()
{
    int startBlock, startPos, endBlock, endPos;
    if (!textSelectionCounts() || !selectionBounds(startBlock, startPos, endBlock, endPos))
        return;
    QString result;
    for (int b = startBlock; b <= endBlock; ++b) {
        const ScreenplayBlock &block = m_screenplayBlocks.at(b);
        // One block of another type stops the whole copy before the system clipboard is touched,
        // so its former content stays.
        if (!isTextSelectable(block.type()))
            return;
        // The first block is taken from the start position, the last up to the end position, and
        // those between in full. Clamping `to` to at least `from` keeps the length from going
        // negative when both ends are in one block.
        const int from = b == startBlock ? std::clamp(startPos, 0, int(block.text().size())) : 0;
        const int to = b == endBlock ? std::clamp(endPos, from, int(block.text().size()))
                                     : int(block.text().size());
        result += block.text().mid(from, to - from);
        if (b < endBlock)
            result += QLatin1Char('\n');
    }
    QGuiApplication::clipboard()->setText(result, QClipboard::Clipboard);
}

void ScreenplayEditor::performCopyAsPlainText()
{
    const QSet<int> selected(m_selectedBlockIds.begin(), m_selectedBlockIds.end());
    QString result;
    bool first = true;
    ScreenplayBlockType previous = Action;
    for (const ScreenplayBlock &block : m_screenplayBlocks) {
        if (!selected.contains(block.blockId()))
            continue;
        // What follows a cue or parenthetical goes on the very next line, while other blocks are
        // set apart by a blank line. The separator depends on the block before, so none is written
        // ahead of the first.
        if (!first)
            result += (previous == Character || previous == Parenthetical)
                ? QStringLiteral("\n")
                : QStringLiteral("\n\n");
        result += block.text();
        previous = block.type();
        first = false;
    }
    QGuiApplication::clipboard()->setText(result, QClipboard::Clipboard);
}

// Takes the text out of the blocks but keeps the blocks: they are not joined, and those wholly
// inside the selection stay behind empty.
void ScreenplayEditor::performTextCut()
{
    int startBlock, startPos, endBlock, endPos;
    if (!textSelectionCounts() || !selectionBounds(startBlock, startPos, endBlock, endPos)
        || !canModifyScreenplay())
        return;
    // Refuse before any change when a block of another type is inside.
    for (int b = startBlock; b <= endBlock; ++b) {
        if (!isTextSelectable(m_screenplayBlocks.at(b).type()))
            return;
    }
    pushUndoState();
    // The copy reads the live text and selection, so it must come before the removal.
    performTextCopy();
    for (int b = endBlock; b >= startBlock; --b) {
        ScreenplayBlock &block = m_screenplayBlocks[b];
        const int from = b == startBlock ? std::clamp(startPos, 0, int(block.text().size())) : 0;
        const int to = b == endBlock ? std::clamp(endPos, from, int(block.text().size()))
                                     : int(block.text().size());
        block.setText(QString(block.text()).remove(from, to - from));
        // Must use the same range as the text removal, or the formatting would no longer line up
        // with the characters.
        FormatRuns::removeText(block.formatRanges(), from, to - from);
    }
    m_cursorBlock = startBlock;
    m_cursorPos = std::clamp(startPos, 0, int(m_screenplayBlocks.at(startBlock).text().size()));
    dropTextSelection();
    rebuildLayoutFromBlock(startBlock);
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

// Inserts the clipboard text into the caret's block as it stands. Line breaks stay inside that
// block; no new blocks are made.
void ScreenplayEditor::performTextPaste()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size()
        || !isTextSelectable(m_screenplayBlocks.at(m_cursorBlock).type())
        || !canModifyScreenplay())
        return;
    const QString text =
        TextUnits::plainText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    if (text.isEmpty())
        return;
    if (textSelectionCounts()) {
        deleteSelectedText();
        // A selection that still counts means the deletion did not happen, so nothing is pasted
        // either.
        if (textSelectionCounts())
            return;
    } else {
        pushUndoState();
    }
    // Taken only after the deletion, which can change both the caret and the blocks.
    ScreenplayBlock &block = m_screenplayBlocks[m_cursorBlock];
    const int at = std::clamp(m_cursorPos, 0, int(block.text().size()));
    block.setText(QString(block.text()).insert(at, text));
    // Keeps the formatting ranges in step with the longer text; the empty list passes no runs for
    // the pasted part.
    FormatRuns::insertRuns(block.formatRanges(), at, int(text.size()), {});
    m_cursorPos = at + int(text.size());
    dropTextSelection();
    rebuildLayoutFromBlock(m_cursorBlock);
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

QList<ScreenplayBlock> ScreenplayEditor::recognizePastedScreenplay(const QString &text) const
{
    return PasteRecognizer::recognize(text);
}

void ScreenplayEditor::insertPastedScreenplay(const QList<ScreenplayBlock> &blocks)
{
    if (blocks.isEmpty() || !canModifyScreenplay() || m_screenplayBlocks.isEmpty())
        return;
    pushUndoState();
    m_cursorBlock = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
    int first;
    int at;
    int next = 0;
    ScreenplayBlock &caret = m_screenplayBlocks[m_cursorBlock];
    // A DualDialogue block has no text of its own but is never replaced.
    if (caret.text().isEmpty() && caret.type() != DualDialogue) {
        // The empty caret block becomes the first pasted block and keeps its id, so no blank block
        // is left above the paste. Only the remaining blocks are inserted.
        caret.setType(blocks.first().type());
        caret.setText(blocks.first().text());
        caret.formatRanges().clear();
        first = m_cursorBlock;
        at = m_cursorBlock + 1;
        next = 1;
    } else {
        first = m_cursorBlock + 1;
        at = first;
    }
    QList<ScreenplayBlock> inserted;
    inserted.reserve(blocks.size());
    for (; next < blocks.size(); ++next) {
        ScreenplayBlock block = blocks.at(next);
        block.setBlockId(m_nextBlockId++);
        block.formatRanges().clear();
        inserted.append(block);
    }
    insertBlocks(at, inserted);
    // With an empty caret block at 4 and three pasted blocks, two are inserted at 5 and the caret
    // goes to 6. If nothing was left to insert, this gives the caret block itself.
    m_cursorBlock = at + int(inserted.size()) - 1;
    m_cursorPos = int(m_screenplayBlocks.at(m_cursorBlock).text().size());
    dropTextSelection();
    // Starts at the first changed block, which is the reused caret block or the first inserted
    // one.
    rebuildLayoutFromBlock(first);
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

void ScreenplayEditor::performSmartPaste()
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (text.isEmpty() || !canModifyScreenplay())
        return;
    const QList<ScreenplayBlock> blocks = recognizePastedScreenplay(text);
    // Also true for an empty list, so text of nothing but blank lines takes the plain path without
    // a question.
    const bool allAction = std::all_of(blocks.begin(), blocks.end(), [](const ScreenplayBlock &b) {
        return b.type() == Action;
    });
    // A single block offers no structure worth asking about. performTextPaste reads the clipboard
    // again and applies its own checks on the caret's block.
    if (allAction || blocks.size() == 1) {
        performTextPaste();
        return;
    }
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Smart Paste"));
    box.setText(QStringLiteral("Screenplay elements were detected."));
    box.setInformativeText(QStringLiteral("How would you like to paste this text?"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *asScreenplay =
        box.addButton(QStringLiteral("Paste as Screenplay"), QMessageBox::AcceptRole);
    QPushButton *asPlain =
        box.addButton(QStringLiteral("Paste as Plain Text"), QMessageBox::ActionRole);
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(asScreenplay);
    box.exec();
    // Cancelling or closing the box matches neither button and leaves the script unchanged. Both
    // paths check canModifyScreenplay again after the dialog.
    if (box.clickedButton() == asScreenplay)
        insertPastedScreenplay(blocks);
    else if (box.clickedButton() == asPlain)
        performTextPaste();
}
