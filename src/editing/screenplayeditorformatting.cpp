// Character formatting of the text selection and the pending typing style.
#include "model/screenplayeditor.h"

#include "editing/formatruns.h"
#include "model/textunits.h"

#include <QSet>

// Applies bold, italic, underline, size and colour to selected text; without a selection, the
// flags and the size change the pending typing style instead. Flags and size need a range inside
// one block, delivered here in ascending order, with false when snapping leaves nothing between
// its ends. Colours may span several blocks or whole selected ones. Changes to a range follow one
// path: check the lock, push the undo state, expand the runs to one style per character, alter the
// wanted part, encode the list again and rebuild the layout.
bool ScreenplayEditor::singleBlockTextSelection(int &lo, int &hi) const
{
    if (m_selectionStartBlock < 0 || m_selectionStartBlock != m_selectionEndBlock
        || m_selectionStartPos == m_selectionEndPos
        || m_selectionStartBlock >= m_screenplayBlocks.size())
        return false;
    // Runs stay inside the text and never split a character.
    const QString &text = m_screenplayBlocks.at(m_selectionStartBlock).text();
    lo = TextUnits::snapped(text, std::min(m_selectionStartPos, m_selectionEndPos));
    hi = TextUnits::snapped(text, std::max(m_selectionStartPos, m_selectionEndPos));
    return lo < hi;
}

// Ends a flag or size change, after the new runs are stored in the block. Colour changes go
// through these steps themselves, as they may touch more than one block.
void ScreenplayEditor::finishFormattingChange(int blockIndex)
{
    rebuildLayoutFromBlock(blockIndex);
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::toggleFormatFlag(FormatFlag flag)
{
    // A selection over several blocks leaves both the text and the typing
    // style as they are.
    if (m_selectionStartBlock >= 0 && m_selectionEndBlock >= 0
        && m_selectionStartBlock != m_selectionEndBlock)
        return;
    int lo, hi;
    // Selections over several blocks have already returned, so false here means there is no usable
    // range. The pending style belongs to the next typing and not to the script, so it needs
    // neither the lock check nor an undo state.
    if (!singleBlockTextSelection(lo, hi)) {
        bool *pending = flag == FormatFlag::Bold     ? &m_pendingBold
                        : flag == FormatFlag::Italic ? &m_pendingItalic
                                                     : &m_pendingUnderline;
        *pending = !*pending;
        if (flag == FormatFlag::Bold)
            Q_EMIT boldStateChanged(*pending);
        else if (flag == FormatFlag::Italic)
            Q_EMIT italicStateChanged(*pending);
        else
            Q_EMIT underlineStateChanged(*pending);
        Q_EMIT editorChanged();
        Q_EMIT repaintRequested();
        return;
    }
    if (!canModifyScreenplay())
        return;
    const int blockIndex = m_selectionStartBlock;
    pushUndoState();
    ScreenplayBlock &block = m_screenplayBlocks[blockIndex];
    // The list must reach hi for the loops below, and extent() so that runs reaching further are
    // not cut off when the list is encoded again.
    const int n = std::max(hi, FormatRuns::extent(block.formatRanges()));
    QList<FormatRuns::CharacterStyle> styles = FormatRuns::expand(block.formatRanges(), n, true);
    // Returns a reference to the chosen flag, so the same helper serves the test and the
    // assignment.
    auto field = [flag](FormatRuns::CharacterStyle &style) -> bool & {
        return flag == FormatFlag::Bold     ? style.bold
               : flag == FormatFlag::Italic ? style.italic
                                            : style.underline;
    };
    // A mixed range is first made uniform: with 3 of 5 characters bold, all is false and the 5
    // become bold. A second call finds all true and clears them.
    bool all = true;
    for (int i = lo; i < hi && all; ++i)
        all = field(styles[i]);
    for (int i = lo; i < hi; ++i)
        field(styles[i]) = !all;
    block.formatRanges() = FormatRuns::encode(styles);
    finishFormattingChange(blockIndex);
}

void ScreenplayEditor::toggleBoldSelection()
{
    toggleFormatFlag(FormatFlag::Bold);
}

void ScreenplayEditor::toggleItalicSelection()
{
    toggleFormatFlag(FormatFlag::Italic);
}

void ScreenplayEditor::toggleUnderlineSelection()
{
    toggleFormatFlag(FormatFlag::Underline);
}

void ScreenplayEditor::setSelectionPointSize(int pointSize)
{
    if (m_selectionStartBlock >= 0 && m_selectionEndBlock >= 0
        && m_selectionStartBlock != m_selectionEndBlock)
        return;
    int lo, hi;
    if (!singleBlockTextSelection(lo, hi)) {
        // A pending 0 means no size of its own is set. Choosing 12, or the pending size again,
        // goes back to 0: 18 sets 18, 18 once more gives 0, and 200 is held to 144. A selected
        // range has no such toggle and takes the clamped size as given.
        m_pendingPointSize =
            (pointSize == 12 || pointSize == m_pendingPointSize) ? 0 : std::clamp(pointSize, 0, 144);
        Q_EMIT editorChanged();
        Q_EMIT repaintRequested();
        return;
    }
    if (!canModifyScreenplay())
        return;
    const int blockIndex = m_selectionStartBlock;
    pushUndoState();
    ScreenplayBlock &block = m_screenplayBlocks[blockIndex];
    const int n = std::max(hi, FormatRuns::extent(block.formatRanges()));
    QList<FormatRuns::CharacterStyle> styles = FormatRuns::expand(block.formatRanges(), n, false);
    for (int i = lo; i < hi; ++i)
        styles[i].pointSize = std::clamp(pointSize, 0, 144);
    block.formatRanges() = FormatRuns::encode(styles);
    finishFormattingChange(blockIndex);
}

void ScreenplayEditor::applySelectionColor(const QColor &color, bool highlight)
{
    struct Target
    {
        int block = 0;
        int start = 0;
        int end = 0;
    };
    QList<Target> targets;
    // Whole selected blocks take precedence over a text selection, which is looked at only when no
    // block is selected.
    if (!m_selectedBlockIds.isEmpty()) {
        const QSet<int> selected(m_selectedBlockIds.begin(), m_selectedBlockIds.end());
        for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
            if (selected.contains(m_screenplayBlocks.at(i).blockId()))
                targets.append({i, 0, int(m_screenplayBlocks.at(i).text().size())});
        }
    } else {
        int startBlock, startPos, endBlock, endPos;
        if (!textSelectionCounts() || !selectionBounds(startBlock, startPos, endBlock, endPos))
            return;
        for (int b = std::max(startBlock, 0); b <= endBlock && b < m_screenplayBlocks.size(); ++b) {
            const int length = int(m_screenplayBlocks.at(b).text().size());
            // The first block counts from the selection's start, the last up to its end, and those
            // between in full. From position 4 in block 2 to position 3 in block 4, block 3 is
            // covered whole.
            targets.append({b, b == startBlock ? startPos : 0, b == endBlock ? endPos : length});
        }
    }
    // If the targets hold no character at all, the call ends before an undo state is pushed.
    const bool any = std::any_of(targets.begin(), targets.end(),
                                 [](const Target &t) { return t.start < t.end; });
    if (!any || !canModifyScreenplay())
        return;
    pushUndoState();
    for (const Target &target : std::as_const(targets)) {
        ScreenplayBlock &block = m_screenplayBlocks[target.block];
        const int length = int(block.text().size());
        // Selection positions may lie beyond the text, so both ends are brought inside it; a range
        // that becomes empty is skipped.
        const int s = std::clamp(target.start, 0, length);
        const int e = std::min(target.end, length);
        if (s >= e)
            continue;
        QList<FormatRuns::CharacterStyle> styles =
            FormatRuns::expand(block.formatRanges(), length, false);
        for (int i = s; i < e; ++i)
            (highlight ? styles[i].highlightColor : styles[i].textColor) = color;
        block.formatRanges() = FormatRuns::encode(styles);
        rebuildLayoutFromBlock(target.block);
    }
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
}

void ScreenplayEditor::removeAllEditorialColors()
{
    // Asked first, so a script without such colours gains no undo step.
    if (!hasEditorialColors() || !canModifyScreenplay())
        return;
    pushUndoState();
    for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
        // Only blocks that report a change are laid out again.
        if (m_screenplayBlocks[i].clearEditorialColors())
            rebuildLayoutFromBlock(i);
    }
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
    Q_EMIT repaintRequested();
}
