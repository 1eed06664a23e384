// Caret motion, the text selection and the block selection of
// ScreenplayEditor.
#include "model/screenplayeditor.h"

#include "editing/formatruns.h"
#include "model/textunits.h"

#include <QTextLayout>

#include <algorithm>

// Moves the caret and keeps two separate selections: a text selection, stored as an anchor and a
// moving end that may lie in either order, and a block selection, stored as a list of block ids.
// Code that needs document order goes through normalizedSelection(), while the raw members keep
// the direction. Vertical motion relies on m_preferredCursorX, which updatePreferredCursorX()
// takes from the laid-out caret line, so the layout must be current and the caret set before it
// runs. Block selections are widened to character units by unitSpan() and refer to dual dialogues
// by the id of their outer block.
ScreenplayEditor::SelectionRange ScreenplayEditor::normalizedSelection() const
{
    SelectionRange range;
    // A negative block index on either end means there is no selection, and the range goes back
    // with its default values.
    if (m_selectionStartBlock < 0 || m_selectionEndBlock < 0)
        return range;
    // Across blocks the block order alone decides, and each position travels with its block. An
    // anchor at block 5, position 2 and an end at block 3, position 8 give 3/8 to 5/2.
    if (m_selectionStartBlock != m_selectionEndBlock) {
        range.valid = true;
        const bool anchorFirst = m_selectionStartBlock < m_selectionEndBlock;
        range.startBlock = anchorFirst ? m_selectionStartBlock : m_selectionEndBlock;
        range.startPos = anchorFirst ? m_selectionStartPos : m_selectionEndPos;
        range.endBlock = anchorFirst ? m_selectionEndBlock : m_selectionStartBlock;
        range.endPos = anchorFirst ? m_selectionEndPos : m_selectionStartPos;
        return range;
    }
    // Both ends at one spot are a caret, not a selection.
    if (m_selectionStartPos == m_selectionEndPos)
        return range;
    range.valid = true;
    range.startBlock = range.endBlock = m_selectionStartBlock;
    range.startPos = std::min(m_selectionStartPos, m_selectionEndPos);
    range.endPos = std::max(m_selectionStartPos, m_selectionEndPos);
    return range;
}

// The four outputs are written in every case, so they mean something only when the result is true.
bool ScreenplayEditor::selectionBounds(int &startBlock, int &startPos, int &endBlock,
                                       int &endPos) const
{
    const SelectionRange range = normalizedSelection();
    startBlock = range.startBlock;
    startPos = range.startPos;
    endBlock = range.endBlock;
    endPos = range.endPos;
    return range.valid;
}

// Keeps the ends in the order given, so a selection dragged upwards stays reversed. Both ends are
// then checked against the current blocks.
void ScreenplayEditor::setTextSelection(int anchorBlock, int anchorPos, int endBlock, int endPos)
{
    m_selectionStartBlock = anchorBlock;
    m_selectionStartPos = anchorPos;
    m_selectionEndBlock = endBlock;
    m_selectionEndPos = endPos;
    clampTextSelection();
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::clampTextSelection()
{
    if (m_selectionStartBlock < 0 && m_selectionEndBlock < 0)
        return;
    const int count = int(m_screenplayBlocks.size());
    // One end missing or beyond the list makes the whole selection meaningless, so it is dropped
    // instead of being moved to another block. The test also has to come before the at() calls
    // below.
    if (m_selectionStartBlock < 0 || m_selectionEndBlock < 0 || m_selectionStartBlock >= count
        || m_selectionEndBlock >= count) {
        clearTextSelection();
        return;
    }
    // Each end is fitted to the text of its own block, as the two may lie in different blocks.
    m_selectionStartPos = TextUnits::snapped(m_screenplayBlocks.at(m_selectionStartBlock).text(), m_selectionStartPos);
    m_selectionEndPos = TextUnits::snapped(m_screenplayBlocks.at(m_selectionEndBlock).text(), m_selectionEndPos);
}

void ScreenplayEditor::clearTextSelection()
{
    m_selectionStartBlock = -1;
    m_selectionStartPos = 0;
    m_selectionEndBlock = -1;
    m_selectionEndPos = 0;
}

bool ScreenplayEditor::hasTextSelection() const
{
    return m_selectionStartBlock >= 0
        && (m_selectionStartBlock != m_selectionEndBlock || m_selectionStartPos != m_selectionEndPos);
}

// The x is kept relative to the caret's text line, so moving between blocks
// of different indentation keeps the same offset into the line.
void ScreenplayEditor::updatePreferredCursorX()
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return;
    const ScreenplayLayout::RenderedBlock rendered = renderingOfBlock(m_cursorBlock);
    int line = -1;
    int positionInLayout = 0;
    // If the caret cannot be found in the rendering, the earlier x is kept.
    if (!m_screenplayLayout.locateCursor(rendered, m_cursorPos, line, positionInLayout))
        return;
    const ScreenplayLayout::RenderedLine &l = rendered.lines.at(line);
    const QTextLine textLine = rendered.layouts.at(l.layoutIndex).layout->lineAt(l.lineIndex);
    m_preferredCursorX = textLine.cursorToX(positionInLayout);
}

int ScreenplayEditor::moveCursorVertically(int delta) const
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return m_cursorPos;
    const ScreenplayLayout::RenderedBlock rendered = renderingOfBlock(m_cursorBlock);
    int line = -1;
    int positionInLayout = 0;
    if (!m_screenplayLayout.locateCursor(rendered, m_cursorPos, line, positionInLayout))
        return m_cursorPos;
    const int target = line + delta;
    if (target < 0 || target >= rendered.lines.size())
        return m_cursorPos;
    return m_screenplayLayout.cursorForX(rendered, target, std::max(0.0, m_preferredCursorX));
}

// Gives the position at the preferred x on the first or last line of a block: the last line suits
// entering from below, the first entering from above. A negative preferred x counts as 0.
int ScreenplayEditor::cursorPositionForX(int blockIndex, bool lastLine) const
{
    if (blockIndex < 0 || blockIndex >= m_screenplayBlocks.size())
        return 0;
    const ScreenplayLayout::RenderedBlock rendered = renderingOfBlock(blockIndex);
    if (rendered.lines.isEmpty())
        return 0;
    const int line = lastLine ? int(rendered.lines.size()) - 1 : 0;
    return m_screenplayLayout.cursorForX(rendered, line, std::max(0.0, m_preferredCursorX));
}

void ScreenplayEditor::moveCursorToDocumentStart()
{
    if (m_screenplayBlocks.isEmpty())
        return;
    m_cursorBlock = 0;
    m_cursorPos = 0;
    // Both kinds of selection and the state of a mouse drag are reset together with the caret, so
    // nothing still refers to the place it left.
    clearTextSelection();
    m_selectedBlockIds.clear();
    m_mousePressed = false;
    m_dragSelectionMode = 0;
    m_dragAnchorBlock = -1;
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::moveCursorToDocumentEnd()
{
    if (m_screenplayBlocks.isEmpty())
        return;
    m_cursorBlock = int(m_screenplayBlocks.size()) - 1;
    m_cursorPos = int(m_screenplayBlocks.last().text().size());
    clearTextSelection();
    m_selectedBlockIds.clear();
    m_mousePressed = false;
    m_dragSelectionMode = 0;
    m_dragAnchorBlock = -1;
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT repaintRequested();
}

// Puts the caret at the start of the first block with this id. An unknown id returns false and
// leaves caret and selections untouched.
bool ScreenplayEditor::goToBlockId(int blockId)
{
    for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
        if (m_screenplayBlocks.at(i).blockId() != blockId)
            continue;
        m_cursorBlock = i;
        m_cursorPos = 0;
        m_selectedBlockIds.clear();
        clearTextSelection();
        updatePreferredCursorX();
        updateShortcutContext();
        Q_EMIT editorChanged();
        return true;
    }
    return false;
}

namespace {

// A cue itself does not count as speech; the functions below use this to find where a unit's lines
// stop.
bool isSpeech(ScreenplayBlockType type)
{
    return type == Dialogue || type == Parenthetical;
}

// The blocks a block selection widens one block to: a whole character unit
// for a cue or a line of its speech, the block alone otherwise.
std::pair<int, int> unitSpan(const QList<ScreenplayBlock> &blocks, int index)
{
    int cue = -1;
    const ScreenplayBlockType type = blocks.at(index).type();
    if (type == Character) {
        cue = index;
    } else if (isSpeech(type)) {
        for (int i = index; i >= 0; --i) {
            if (blocks.at(i).type() == Character) {
                cue = i;
                break;
            }
        }
    }
    // Blocks outside a unit, and speech with no cue anywhere above it, stand for themselves.
    if (cue < 0)
        return {index, index};
    // The unit runs from the cue over the unbroken speech below it. With a cue at 4, speech at 5
    // and 6 and action at 7, index 6 gives {4, 6}.
    int end = cue;
    while (end + 1 < blocks.size() && isSpeech(blocks.at(end + 1).type()))
        ++end;
    return {cue, end};
}

} // namespace

// Accepts the two indices in either order and returns the ids in document order. Both ends are
// widened to their units first: with a cue at 4, speech at 5 and 6 and action at 7, going from 7
// to 5 covers blocks 4 to 7. An index out of range gives an empty list.
QList<int> ScreenplayEditor::semanticBlockIdsForBlock(int fromIndex, int toIndex) const
{
    QList<int> ids;
    const int count = int(m_screenplayBlocks.size());
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= count || toIndex >= count)
        return ids;
    const auto a = unitSpan(m_screenplayBlocks, fromIndex);
    const auto b = unitSpan(m_screenplayBlocks, toIndex);
    const int start = std::min(a.first, b.first);
    const int end = std::max(a.second, b.second);
    for (int i = start; i <= end; ++i)
        ids.append(m_screenplayBlocks.at(i).blockId());
    return ids;
}

// Swaps the ids of a dual dialogue's column blocks for the id of the outer block, once both
// columns are wholly in the list. If block 10 holds 11 and 12 on the left and 13 and 14 on the
// right, all four become 10, while 11, 12 and 13 alone stay as they are. The outer id is appended,
// so the result need not be in document order.
QList<int> ScreenplayEditor::altHighlightDualDialogue(const QList<int> &ids) const
{
    QList<int> result = ids;
    for (auto it = m_dualDialogues.cbegin(); it != m_dualDialogues.cend(); ++it) {
        const QList<ScreenplayBlock> columns = it.value().left + it.value().right;
        bool all = true;
        for (const ScreenplayBlock &block : columns) {
            if (!result.contains(block.blockId())) {
                all = false;
                break;
            }
        }
        if (!all)
            continue;
        for (const ScreenplayBlock &block : columns)
            result.removeAll(block.blockId());
        result.append(it.key());
    }
    return result;
}

void ScreenplayEditor::setSelectedBlockIds(const QList<int> &ids)
{
    m_selectedBlockIds = altHighlightDualDialogue(ids);
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::performSelectAll()
{
    m_selectedBlockIds.clear();
    for (const ScreenplayBlock &block : m_screenplayBlocks)
        m_selectedBlockIds.append(block.blockId());
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::performSelectScene()
{
    if (m_screenplayBlocks.isEmpty())
        return;
    // Only a heading that also passes isQualifiedSceneHeading() divides scenes; other heading
    // blocks count as content of the scene around them.
    auto isBoundary = [this](int i) {
        const ScreenplayBlock &block = m_screenplayBlocks.at(i);
        return block.type() == SceneHeading && isQualifiedSceneHeading(block.text());
    };
    const int caret = std::clamp(m_cursorBlock, 0, int(m_screenplayBlocks.size()) - 1);
    int start = 0;
    // The search can stop at block 1, since start is already 0 for text before the first boundary.
    // With boundaries at 0, 4 and 8 and the caret in 6, the selection covers blocks 4 to 7.
    for (int i = caret; i >= 1; --i) {
        if (isBoundary(i)) {
            start = i;
            break;
        }
    }
    int end = int(m_screenplayBlocks.size()) - 1;
    for (int i = start + 1; i < m_screenplayBlocks.size(); ++i) {
        if (isBoundary(i)) {
            end = i - 1;
            break;
        }
    }
    m_selectedBlockIds.clear();
    for (int i = start; i <= end; ++i)
        m_selectedBlockIds.append(m_screenplayBlocks.at(i).blockId());
    Q_EMIT repaintRequested();
}

// Gives the id of the block just before the first selected one. The result is -1 when the
// selection begins at block 0 or there are no blocks, and the last block's id when none of the
// selected ids is in the list.
int ScreenplayEditor::anchorBlockIdForSelection() const
{
    for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
        if (m_selectedBlockIds.contains(m_screenplayBlocks.at(i).blockId()))
            return i == 0 ? -1 : m_screenplayBlocks.at(i - 1).blockId();
    }
    return m_screenplayBlocks.isEmpty() ? -1 : m_screenplayBlocks.last().blockId();
}

QList<int> ScreenplayEditor::liveAltBlockIdsForSelection() const
{
    QHash<int, ScreenplayBlockType> liveTypes;
    for (auto it = m_screenplayBlocks.crbegin(); it != m_screenplayBlocks.crend(); ++it)
        liveTypes.insert(it->blockId(), it->type()); // the first block of an id wins
    QList<int> ids;
    for (int id : m_selectedBlockIds) {
        const auto it = liveTypes.constFind(id);
        // The selection holds ids, not indices, so it can outlast its blocks; ids no longer in the
        // list are skipped here.
        if (it == liveTypes.constEnd())
            continue;
        ids.append(id);
        // For a dual dialogue the ids of its column blocks follow the outer id, because those
        // blocks are not in m_screenplayBlocks themselves.
        if (*it == DualDialogue && m_dualDialogues.contains(id)) {
            const DualDialogueData &data = m_dualDialogues[id];
            for (const ScreenplayBlock &block : data.left + data.right)
                ids.append(block.blockId());
        }
    }
    return ids;
}

// True when the selected blocks, read in document order, form exactly two groups that each begin
// with a cue and hold nothing but speech after it. Cue, dialogue, cue, dialogue passes; a third
// cue, an action, or speech before the first cue does not.
bool ScreenplayEditor::semanticSelectionCanBecomeDualDialogue() const
{
    if (m_selectedBlockIds.size() < 2)
        return false;
    const QSet<int> selected(m_selectedBlockIds.cbegin(), m_selectedBlockIds.cend());
    int groups = 0;
    for (const ScreenplayBlock &block : m_screenplayBlocks) {
        if (!selected.contains(block.blockId()))
            continue;
        if (block.type() == Character)
            ++groups;
        else if (!isSpeech(block.type()) || groups == 0)
            return false;
    }
    return groups == 2;
}

// Returns copies of the block and the unbroken speech after it, so changes to them do not reach
// the document. The first block is taken whatever its type, and an unknown id gives an empty list.
QList<ScreenplayBlock> ScreenplayEditor::dualDialogueUnitForBlockId(int blockId) const
{
    QList<ScreenplayBlock> unit;
    for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
        if (m_screenplayBlocks.at(i).blockId() != blockId)
            continue;
        unit.append(m_screenplayBlocks.at(i));
        for (int j = i + 1; j < m_screenplayBlocks.size() && isSpeech(m_screenplayBlocks.at(j).type()); ++j)
            unit.append(m_screenplayBlocks.at(j));
        break;
    }
    return unit;
}

// Moves an insertion point that would fall inside a character unit to its edge. With a cue at 4
// and speech at 5 and 6, index 6 becomes 4 for `above` and 7 otherwise. An index at a block that
// is not speech is kept, and one outside the list is brought to its nearer end.
int ScreenplayEditor::adjustInsertionIndexForCharacterUnit(int index, bool above)
{
    const int count = int(m_screenplayBlocks.size());
    if (index >= count)
        return count;
    if (index < 0)
        return 0;
    if (!isSpeech(m_screenplayBlocks.at(index).type()))
        return index;
    if (!above) {
        int end = index;
        while (end < count && isSpeech(m_screenplayBlocks.at(end).type()))
            ++end;
        return end;
    }
    int first = index;
    while (first > 0 && isSpeech(m_screenplayBlocks.at(first - 1).type()))
        --first;
    // Speech that starts the document has no cue above it, so the front of the list is the only
    // place above.
    if (first == 0)
        return 0;
    for (int i = first - 1; i >= 1; --i) {
        if (m_screenplayBlocks.at(i).type() == Character)
            return i;
    }
    return 0;
}

QList<int> ScreenplayEditor::emptyBlockIds() const
{
    QList<int> ids;
    for (const ScreenplayBlock &block : m_screenplayBlocks) {
        // Only a text of length zero counts; a block holding just spaces is not listed.
        if (block.text().isEmpty())
            ids.append(block.blockId());
    }
    return ids;
}

// Grows a selection within one block until both ends meet word edges; it never shrinks one. In
// "the well-known man" a selection of 6 to 8 becomes 4 to 14, as the hyphen counts as part of a
// word. Selections across blocks are left alone.
void ScreenplayEditor::normalizeTagSelectionToWordBoundaries()
{
    if (m_selectionStartBlock < 0 || m_selectionStartBlock != m_selectionEndBlock
        || m_selectionStartPos == m_selectionEndPos || m_selectionStartBlock >= m_screenplayBlocks.size())
        return;
    const QString &text = m_screenplayBlocks.at(m_selectionStartBlock).text();
    auto isWord = [](char32_t c) {
        // Beyond ASCII only letters and numbers count, so a typographic apostrophe ends a word
        // while the plain one does not.
        if (c > 127)
            return QChar::isLetterOrNumber(c);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\''
            || c == '-';
    };
    const int length = int(text.size());
    int lo = TextUnits::snapped(text, std::min(m_selectionStartPos, m_selectionEndPos));
    int hi = TextUnits::snapped(text, std::max(m_selectionStartPos, m_selectionEndPos));
    // Steps by whole code points through TextUnits, because a character outside the basic plane
    // takes two QChars and must not be cut in half.
    while (lo > 0 && isWord(TextUnits::codePointBefore(text, lo)))
        lo = TextUnits::previousPosition(text, lo);
    while (hi < length && isWord(TextUnits::codePointAt(text, hi)))
        hi = TextUnits::nextPosition(text, hi);
    // The ends are written back in their old order, so a selection made backwards keeps its anchor
    // at the later end.
    if (m_selectionEndPos < m_selectionStartPos) {
        m_selectionStartPos = hi;
        m_selectionEndPos = lo;
    } else {
        m_selectionStartPos = lo;
        m_selectionEndPos = hi;
    }
}

void ScreenplayEditor::deleteSelectedText()
{
    if (!canModifyScreenplay() || !hasTextSelection())
        return;
    const SelectionRange range = normalizedSelection();
    const int count = int(m_screenplayBlocks.size());
    // hasTextSelection() does not test for a negative end block, so the normalized range is
    // checked again before its indices are used.
    if (!range.valid || range.startBlock >= count || range.endBlock >= count)
        return;
    const int b = range.startBlock;
    const int d = range.endBlock;
    const int c = TextUnits::snapped(m_screenplayBlocks.at(b).text(), range.startPos);
    const int e = TextUnits::snapped(m_screenplayBlocks.at(d).text(), range.endPos);
    if (b == d) {
        pushUndoState();
        ScreenplayBlock &block = m_screenplayBlocks[b];
        FormatRuns::removeText(block.formatRanges(), c, e - c);
        block.setText(block.text().left(c) + block.text().mid(e));
    } else {
        // Only the first and last block are tested, as they are the ones whose remains get joined;
        // blocks between them go whatever their type. A refusal comes before pushUndoState() and
        // changes nothing.
        auto joinable = [this](int i) {
            const ScreenplayBlockType type = m_screenplayBlocks.at(i).type();
            return type == Action || type == Dialogue;
        };
        if (!joinable(b) || !joinable(d))
            return;
        pushUndoState();
        ScreenplayBlock &first = m_screenplayBlocks[b];
        // A copy, so the runs can be trimmed to the part that survives and then moved behind the
        // cut at c.
        QList<TextFormatRange> tail = m_screenplayBlocks.at(d).formatRanges();
        FormatRuns::removeText(tail, 0, e);
        FormatRuns::splitAt(first.formatRanges(), c);
        FormatRuns::append(first.formatRanges(), tail, c);
        // The joined block keeps the first block's id and type. "Hello there" cut at 5 and "Good
        // bye" kept from 4 give "Hello bye".
        first.setText(first.text().left(c) + m_screenplayBlocks.at(d).text().mid(e));
        // Runs from the back, so each removal leaves the lower indices still to be visited
        // unchanged.
        for (int i = d; i > b; --i) {
            m_dualDialogues.remove(m_screenplayBlocks.at(i).blockId());
            m_screenplayBlocks.removeAt(i);
        }
    }
    // The caret goes to the start of the deleted range, and the selection is cleared because its
    // ends may now point past the text.
    m_cursorBlock = b;
    m_cursorPos = c;
    clearTextSelection();
    if (b == d)
        rebuildLayoutFromBlock(b);
    else
        rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
}
