// Stand-ins for cursor, selection, element and revision services that the
// mouse and clipboard code calls; the full versions replace this file.
#include "model/screenplayeditor.h"

#include "editing/formatruns.h"

#include <QSet>

namespace {

// These two types belong to the cue above them, and the functions below use this test to keep a
// speech together.
bool isDialogueOrParenthetical(ScreenplayBlockType type)
{
    return type == Dialogue || type == Parenthetical;
}

} // namespace

// Returns the ids of all blocks from one index to the other, widened at both ends so that a cue is
// never selected without its speech. The indexes may come in either order; one out of range gives
// an empty list.
QList<int> ScreenplayEditor::semanticBlockIdsForBlock(int fromIndex, int toIndex) const
{
    const auto &blocks = m_screenplayBlocks;
    // Finds the first and last block of the unit around i. A block that is not part of a speech,
    // or has no cue above it, is a unit by itself.
    auto span = [&blocks](int i, int &start, int &end) {
        start = end = i;
        int cue = -1;
        if (blocks.at(i).type() == Character) {
            cue = i;
        } else if (isDialogueOrParenthetical(blocks.at(i).type())) {
            for (int k = i; k >= 0; --k) {
                if (blocks.at(k).type() == Character) {
                    cue = k;
                    break;
                }
            }
        }
        if (cue < 0)
            return;
        start = cue;
        end = cue;
        while (end + 1 < blocks.size() && isDialogueOrParenthetical(blocks.at(end + 1).type()))
            ++end;
        // The run after the cue may stop before i, so the end is raised to keep the requested
        // block inside its own span.
        end = std::max(end, i);
    };
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= blocks.size() || toIndex >= blocks.size())
        return {};
    int s1, e1, s2, e2;
    span(fromIndex, s1, e1);
    span(toIndex, s2, e2);
    QList<int> ids;
    // With an Action at 0, a cue at 1 and its speech at 2 and 3, going from 0 to 2 gives blocks 0
    // to 3.
    for (int i = std::min(s1, s2); i <= std::max(e1, e2); ++i)
        ids.append(blocks.at(i).blockId());
    return ids;
}

// Moves an insertion point out of the middle of a speech. With a cue at 2, its speech at 3 and 4
// and an Action at 5, index 4 becomes 2 for above and 5 for below. Indexes past the end become the
// block count and negative ones become 0.
int ScreenplayEditor::adjustInsertionIndexForCharacterUnit(int index, bool above)
{
    const auto &blocks = m_screenplayBlocks;
    if (index >= blocks.size())
        return int(blocks.size());
    if (index < 0 || !isDialogueOrParenthetical(blocks.at(index).type()))
        return std::max(index, 0);
    if (!above) {
        int i = index;
        while (i < blocks.size() && isDialogueOrParenthetical(blocks.at(i).type()))
            ++i;
        return i;
    }
    int first = index;
    while (first > 0 && isDialogueOrParenthetical(blocks.at(first - 1).type()))
        --first;
    if (first == 0)
        return 0;
    for (int i = first - 1; i >= 1; --i) {
        if (blocks.at(i).type() == Character)
            return i;
    }
    // The loop stops at index 1, so a cue at index 0 is answered here, as is a speech with no cue
    // at all.
    return 0;
}

void ScreenplayEditor::normalizeTagSelectionToWordBoundaries()
{
    // Needs a non-empty selection within a single block; anything else is left exactly as it was
    // dragged.
    if (m_selectionStartBlock < 0 || m_selectionStartBlock != m_selectionEndBlock
        || m_selectionStartPos == m_selectionEndPos
        || m_selectionStartBlock >= m_screenplayBlocks.size())
        return;
    const QString &text = m_screenplayBlocks.at(m_selectionStartBlock).text();
    // Apostrophes and hyphens count as part of a word, so "red-haired" is taken whole: selecting 5
    // to 6 in it widens to 0 to 10.
    auto isWord = [](QChar c) {
        const ushort u = c.unicode();
        if (u < 128)
            return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
                || u == '\'' || u == '-';
        return c.isLetterOrNumber();
    };
    int lo = std::clamp(std::min(m_selectionStartPos, m_selectionEndPos), 0, int(text.size()));
    int hi = std::clamp(std::max(m_selectionStartPos, m_selectionEndPos), 0, int(text.size()));
    while (lo > 0 && isWord(text.at(lo - 1)))
        --lo;
    while (hi < text.size() && isWord(text.at(hi)))
        ++hi;
    // Keeps the direction of the drag, so a selection made backwards still ends at its lower
    // offset.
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
    int b, c, d, e;
    if (!textSelectionCounts() || !normalizedSelection(b, c, d, e))
        return;
    // Text is joined across blocks just when both end blocks are Action or Dialogue. This check
    // comes before the undo snapshot, so a refusal leaves no trace in the history.
    if (b != d) {
        const auto tb = m_screenplayBlocks.at(b).type();
        const auto td = m_screenplayBlocks.at(d).type();
        if ((tb != Action && tb != Dialogue) || (td != Action && td != Dialogue))
            return;
    }
    pushUndoState();
    ScreenplayBlock &first = m_screenplayBlocks[b];
    if (b == d) {
        first.setText(QString(first.text()).remove(c, e - c));
        FormatRuns::removeText(first.formatRanges(), c, e - c);
    } else {
        // Taken as a copy, because the block itself is removed from the list further down.
        const ScreenplayBlock last = m_screenplayBlocks.at(d);
        FormatRuns::Runs runs = first.formatRanges();
        FormatRuns::splitAt(runs, c);
        // Formatting is joined the same way as the text: the first block's runs up to c, then the
        // last block's runs from e, attached at offset c.
        FormatRuns::Runs tail = last.formatRanges();
        tail = FormatRuns::splitAt(tail, e);
        FormatRuns::append(runs, tail, c);
        // With "He runs" cut at 3 and "She walks" at 4, the joined block reads "He walks".
        first.setText(first.text().left(c) + last.text().mid(e));
        first.formatRanges() = runs;
        // Removes the blocks in between and the last one: for b = 2 and d = 5, blocks 3, 4 and 5
        // go.
        m_screenplayBlocks.remove(b + 1, d - b);
    }
    m_cursorBlock = b;
    m_cursorPos = c;
    dropTextSelection();
    if (b == d)
        rebuildLayoutFromBlock(b);
    else
        rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    Q_EMIT editorChanged();
}

// Holds when the selected blocks, read in script order, form exactly two cues with whatever speech
// follows each. Any other block type, or speech before the first cue, rules it out.
bool ScreenplayEditor::semanticSelectionCanBecomeDualDialogue() const
{
    if (m_selectedBlockIds.size() < 2)
        return false;
    const QSet<int> selected(m_selectedBlockIds.begin(), m_selectedBlockIds.end());
    int groups = 0;
    for (const ScreenplayBlock &block : m_screenplayBlocks) {
        if (!selected.contains(block.blockId()))
            continue;
        if (block.type() == Character)
            ++groups;
        else if (!isDialogueOrParenthetical(block.type()) || groups == 0)
            return false;
    }
    return groups == 2;
}

// Gives the id of the block just before the first selected one, or -1 when the selection starts at
// the top. If no selected block is found, the last block serves, and an empty script gives -1.
int ScreenplayEditor::anchorBlockIdForSelection() const
{
    for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
        if (m_selectedBlockIds.contains(m_screenplayBlocks.at(i).blockId()))
            return i == 0 ? -1 : m_screenplayBlocks.at(i - 1).blockId();
    }
    return m_screenplayBlocks.isEmpty() ? -1 : m_screenplayBlocks.last().blockId();
}

// Lists the selected ids that still exist in the script, in selection order. A dual dialogue adds
// its left and then its right column after its own id, since those blocks are stored outside the
// main list.
QList<int> ScreenplayEditor::liveAltBlockIdsForSelection() const
{
    QList<int> ids;
    for (int id : m_selectedBlockIds) {
        for (const ScreenplayBlock &block : m_screenplayBlocks) {
            if (block.blockId() != id)
                continue;
            ids.append(id);
            if (block.type() == DualDialogue && m_dualDialogues.contains(id)) {
                const DualDialogueData &data = m_dualDialogues[id];
                for (const ScreenplayBlock &b : data.left)
                    ids.append(b.blockId());
                for (const ScreenplayBlock &b : data.right)
                    ids.append(b.blockId());
            }
            break;
        }
    }
    return ids;
}

// Collects the block and the run of Dialogue and Parenthetical blocks directly after it; an
// unknown id gives an empty list.
QList<ScreenplayBlock> ScreenplayEditor::dualDialogueUnitForBlockId(int blockId) const
{
    QList<ScreenplayBlock> unit;
    for (int i = 0; i < m_screenplayBlocks.size(); ++i) {
        if (m_screenplayBlocks.at(i).blockId() != blockId)
            continue;
        unit.append(m_screenplayBlocks.at(i));
        for (int k = i + 1; k < m_screenplayBlocks.size()
             && isDialogueOrParenthetical(m_screenplayBlocks.at(k).type());
             ++k)
            unit.append(m_screenplayBlocks.at(k));
        break;
    }
    return unit;
}

int ScreenplayEditor::normalizeCursorIndex(int index) const
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return index;
    const ScreenplayBlock &block = m_screenplayBlocks.at(m_cursorBlock);
    if (block.type() != Character)
        return index;
    // A caret at the end of a cue goes before its parenthesised extension: in "ANNA (V.O.)", 11
    // becomes 4. Positions inside the extension are kept.
    const int k = int(block.text().indexOf(QLatin1String(" (")));
    return (k >= 0 && index >= block.text().size()) ? k : index;
}

int ScreenplayEditor::normalizeParentheticalCursorIndex(int index) const
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return index;
    const ScreenplayBlock &block = m_screenplayBlocks.at(m_cursorBlock);
    if (block.type() != Parenthetical)
        return index;
    const int length = int(block.text().size());
    // Keeps the caret between the brackets: in "(beat)", 0 becomes 1 and 6 becomes 5. The final
    // clamp covers texts too short to hold both, where the limit above would give -1.
    if (index <= 0)
        index = 1;
    if (index > length - 1)
        index = length - 1;
    return std::clamp(index, 0, length);
}

bool ScreenplayEditor::isQualifiedSceneHeading(const QString &text) const
{
    // Case and outer spaces do not matter, but the space inside each prefix does. "int. house"
    // qualifies, while "INT." alone does not, because trimming leaves no space after it.
    const QString u = text.trimmed().toUpper();
    for (const char *prefix : {"INT. ", "EXT. ", "INT./EXT. ", "I/E. ", "EST. "}) {
        if (u.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

QString ScreenplayEditor::productionPageLabel(int pageNumber, const QString &suffix,
                                              int subPageIndex) const
{
    if (pageNumber <= 0 || subPageIndex < 0)
        return {};
    QString label = QString::number(pageNumber) + suffix;
    // Sub-page 0 adds nothing; from 1 on, a letter follows, as 64 + 1 is the code of A. Page 12
    // with suffix "A" and sub-page 2 gives "12AB".
    if (subPageIndex > 0)
        label += QChar(64 + subPageIndex);
    return label;
}

QString ScreenplayEditor::revisionPageCustomSuffix(int) const
{
    return {};
}

QString ScreenplayEditor::revisionViewPageSuffixValue() const
{
    return {};
}

bool ScreenplayEditor::resolveRevisionStartingProductionScene(int &sceneBlockId, QString &heading)
{
    // Both outputs are reset, so the caller, completeTagSelection, goes on with scene id 0 and an
    // empty heading.
    sceneBlockId = 0;
    heading.clear();
    return false;
}

QList<ScreenplayBlock> ScreenplayEditor::latestProductionPageBlocks(int) const
{
    return {};
}
