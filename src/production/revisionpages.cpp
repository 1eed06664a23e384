/*
 * Cuts a pagination into single pages and converts sub-page numbers to letters and back. page()
 * does the cutting: it finds the page's items, drops those whose indexes do not fit, takes the
 * text of their laid-out lines and, when given a layout, places each item again on a page of its
 * own. cut() and cutBlocks() use the same path without a layout. Nothing is kept between calls,
 * but the items must be sorted by page, since the search relies on it.
 */
#include "production/revisionpages.h"

#include "model/paginator.h"

#include <QTextLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool pieceIsUsable(const QList<ScreenplayBlock> &blocks, const LayoutItem &item)
{
    if (item.blockIndex < 0 || item.blockIndex >= blocks.size())
        return false;
    if (item.isDualDialogue)
        return true;
    const int lastLine = item.startLine + item.lineCount - 1;
    const int lines = int(item.rendered.lines.size());
    return item.lineCount >= 1 && item.startLine >= 0 && item.startLine < lines && lastLine < lines;
}

// Where a laid-out line starts in the block text, and where it ends.
int lineStart(const ScreenplayLayout::RenderedBlock &rendered, int line)
{
    // A QTextLayout counts from the start of its own paragraph, so the paragraph's start is added:
    // line start 15 in a paragraph starting at 20 is character 35 of the block.
    const ScreenplayLayout::RenderedLine &l = rendered.lines.at(line);
    const ScreenplayLayout::RenderedTextLayout &paragraph = rendered.layouts.at(l.layoutIndex);
    return paragraph.start + paragraph.layout->lineAt(l.lineIndex).textStart();
}

// The end is exclusive and capped at the paragraph's length. In a paragraph of 30 characters
// starting at 20, a line from 25 with length 10 ends at 20 + 30 = 50, not 55.
int lineEnd(const ScreenplayLayout::RenderedBlock &rendered, int line)
{
    const ScreenplayLayout::RenderedLine &l = rendered.lines.at(line);
    const ScreenplayLayout::RenderedTextLayout &paragraph = rendered.layouts.at(l.layoutIndex);
    const QTextLine textLine = paragraph.layout->lineAt(l.lineIndex);
    return paragraph.start
        + std::min(paragraph.length, textLine.textStart() + textLine.textLength());
}

ScreenplayBlock textPiece(const ScreenplayBlock &source, int start, int end)
{
    ScreenplayBlock piece(source.blockId(), source.type(), source.text().mid(start, end - start));
    // Each format run is cut to the piece and counted from its start; runs that fall outside are
    // dropped. For a piece from 8 to 20, a run at 5 of length 10 covers 8 to 15 and becomes start
    // 0, length 7. The 64-bit sum keeps start plus length from overflowing.
    for (const TextFormatRange &range : source.formatRanges()) {
        const qint64 from = std::max<qint64>(range.start, start);
        const qint64 to = std::min<qint64>(qint64(range.start) + range.length, end);
        if (to <= from)
            continue;
        TextFormatRange clipped = range;
        clipped.start = int(from - start);
        clipped.length = int(to - from);
        piece.formatRanges().append(clipped);
    }
    return piece;
}

// Where lines `first` to `last` of a block laid out as `rendered` start and
// end in its text of `length` characters.
std::pair<int, int> lineSpan(const ScreenplayLayout::RenderedBlock &rendered, int first, int last,
                             int length)
{
    // The end is never below the start: a negative length passed to mid() would take all the
    // remaining text instead of none.
    const int start = std::clamp(lineStart(rendered, first), 0, length);
    return {start, std::clamp(lineEnd(rendered, last), start, length)};
}

// The column blocks of a dual-dialogue item as placed on its page: a speech
// that a page break splits keeps only its lines there, so the pages of a
// pair taller than a page hold each word once.
QList<ScreenplayBlock> columnPieces(const QList<ScreenplayBlock> &blocks,
                                    const QList<ScreenplayLayout::RenderedBlock> &rendered)
{
    QList<ScreenplayBlock> pieces;
    for (int i = 0; i < blocks.size(); ++i) {
        const ScreenplayBlock &block = blocks.at(i);
        const int lines = i < rendered.size() ? int(rendered.at(i).lines.size()) : 0;
        // A block with no rendering, or one without lines, has no span to cut by and is kept
        // whole.
        if (lines == 0) {
            pieces.append(block);
            continue;
        }
        const int length = int(block.text().size());
        const auto [start, end] = lineSpan(rendered.at(i), 0, lines - 1, length);
        // An uncut speech stays the source block itself, as textPiece() carries over only the id,
        // type, text and format runs.
        pieces.append(start == 0 && end == length ? block : textPiece(block, start, end));
    }
    return pieces;
}

// The item of a piece on a page of its own: its place and page-break marks
// as the pagination gave them, only a part of a block laid out again as the
// text it holds. The cue suffix is decided by the whole list, where the
// cue's scene began.
LayoutItem placedAlone(const ScreenplayLayout &layout, const QList<ScreenplayBlock> &blocks,
                       const LayoutItem &item, const ScreenplayBlock &piece, bool whole,
                       int pieceIndex, double pageTop)
{
    LayoutItem placed = item;
    placed.blockIndex = pieceIndex;
    placed.page = 0;
    // Positions run on through the whole pagination, so the page's top is taken off: with a
    // printable height of 600, y 1300 on page index 2 becomes 100.
    placed.y -= pageTop;
    placed.cueContinues = !item.isDualDialogue && item.startLine == 0
        && Paginator::shouldRenderContd(blocks, item.blockIndex);
    // A part holds only its own text, so the old rendering and its line numbers no longer fit it.
    // The line count is limited to what the new rendering has.
    if (!whole) {
        placed.rendered = layout.renderBlock(piece);
        placed.startLine = 0;
        placed.lineCount = std::min(item.lineCount, int(placed.rendered.lines.size()));
    }
    return placed;
}

} // namespace

// Items are in page order, so a page's items are found by halving.
std::pair<QList<LayoutItem>::const_iterator, QList<LayoutItem>::const_iterator>
RevisionPages::itemsOnPage(const QList<LayoutItem> &items, int pageIndex)
{
    // The result is a half-open range, empty when both ends are equal. For items on pages 0, 0, 1,
    // 1, 3, page 1 gives positions 2 up to 4, and page 2 gives 4 and 4.
    return {std::lower_bound(items.cbegin(), items.cend(), pageIndex,
                             [](const LayoutItem &item, int page) { return item.page < page; }),
            std::upper_bound(items.cbegin(), items.cend(), pageIndex,
                             [](int page, const LayoutItem &item) { return page < item.page; })};
}

RevisionPages::Page RevisionPages::page(const ScreenplayLayout *layout, const QList<ScreenplayBlock> &blocks,
                                        const QList<LayoutItem> &items, int pageIndex)
{
    Page result;
    if (pageIndex < 0)
        return result;
    const double top = layout ? pageIndex * layout->printableHeight() : 0.0;
    const auto [from, to] = itemsOnPage(items, pageIndex);
    for (auto it = from; it != to; ++it) {
        const LayoutItem &item = *it;
        if (!pieceIsUsable(blocks, item))
            continue;
        const ScreenplayBlock &source = blocks.at(item.blockIndex);
        Piece piece;
        bool whole = true;
        if (item.isDualDialogue) {
            piece.block = source;
            piece.dualLeft = columnPieces(item.dualLeftBlocks, item.dualLeftRendered);
            piece.dualRight = columnPieces(item.dualRightBlocks, item.dualRightRendered);
        } else {
            const int length = int(source.text().size());
            const auto [start, end] = lineSpan(item.rendered, item.startLine,
                                               item.startLine + item.lineCount - 1, length);
            piece.block = textPiece(source, start, end);
            piece.start = start;
            // The old rendering may be kept only if both the characters and the lines are
            // complete.
            whole = start == 0 && end == length && item.startLine == 0
                && item.lineCount == int(item.rendered.lines.size());
        }
        // The piece is appended after this, so the present size of the list is the index it will
        // get.
        if (layout) {
            result.items.append(placedAlone(*layout, blocks, item, piece.block, whole,
                                            int(result.pieces.size()), top));
        }
        result.pieces.append(piece);
    }
    return result;
}

QList<RevisionPages::Piece> RevisionPages::cut(const QList<ScreenplayBlock> &blocks,
                                                 const QList<LayoutItem> &items, int pageIndex)
{
    return page(nullptr, blocks, items, pageIndex).pieces;
}

ContinuedSpeech RevisionPages::continuedSpeech(const QList<LayoutItem> &items, int pageIndex)
{
    const auto [from, to] = itemsOnPage(items, pageIndex);
    ContinuedSpeech speech;
    if (from == to)
        return speech;
    // A start line above 0 means the break fell within a block; 0 means the speech goes on with a
    // new block.
    if (from->showContd) {
        speech.cue = from->contdCharacterName;
        speech.insideBlock = from->startLine > 0;
    }
    // The range is not empty here, so there is a last item to step back to.
    speech.goesOn = std::prev(to)->showMore;
    return speech;
}

QList<ScreenplayBlock> RevisionPages::cutBlocks(const QList<ScreenplayBlock> &blocks,
                                                const QList<LayoutItem> &items, int pageIndex)
{
    QList<ScreenplayBlock> result;
    for (const Piece &piece : cut(blocks, items, pageIndex))
        result.append(piece.block);
    return result;
}

int RevisionPages::pageCount(const QList<LayoutItem> &items)
{
    int highest = -1;
    for (const LayoutItem &item : items)
        highest = std::max(highest, item.page);
    return highest + 1;
}

QString RevisionPages::subPageLetters(int index)
{
    QString letters;
    // There is no letter for zero, hence the decrement before each division. 28 becomes 27, giving
    // B and leaving 1; that becomes 0, giving A, so the result is AB.
    while (index > 0) {
        --index;
        letters.prepend(QChar(u'A' + index % 26));
        index /= 26;
    }
    return letters;
}

int RevisionPages::subPageIndex(const QString &letters)
{
    int index = 0;
    for (const QChar c : letters) {
        // The limit is tested before multiplying, so the largest result is 1000000 * 26 + 26,
        // which fits an int. AB gives 1, then 1 * 26 + 2 = 28.
        if (c < u'A' || c > u'Z' || index > 1000000)
            return -1;
        index = index * 26 + (c.unicode() - u'A' + 1);
    }
    return index;
}
