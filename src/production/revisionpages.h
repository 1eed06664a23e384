#pragma once

#include "model/layoutitem.h"
#include "model/screenplayblock.h"

#include <QList>
#include <QString>

#include <utility>

// Pages of a pagination as the revision workflow sees them: the pieces of
// text placed on one page, the number of pages, and the letters that name
// the sub-pages a revised page grows into.
class RevisionPages
{
public:
    // One piece of a block placed on the page: the block with only the
    // characters of its laid-out lines there and its formatting runs clipped
    // to them (the id stays the source block's), and for a dual dialogue the
    // column blocks placed on that page.
    struct Piece
    {
        ScreenplayBlock block;
        int start = 0; // where its text starts in the source block's text
        QList<ScreenplayBlock> dualLeft;
        QList<ScreenplayBlock> dualRight;
    };

    // A page as it was laid out: its pieces, and the items that place them
    // (block indexes into the pieces, on page 0) with the positions and the
    // "(MORE)" and " (CONT'D)" marks of the pagination they come from.
    struct Page
    {
        QList<Piece> pieces;
        QList<LayoutItem> items;
    };
    // Page `pageIndex` of `items`, a pagination of `blocks` with `layout`
    // (without a layout, only the pieces).
    static Page page(const ScreenplayLayout *layout, const QList<ScreenplayBlock> &blocks,
                     const QList<LayoutItem> &items, int pageIndex);

    // The pieces on page `pageIndex` of `items`, a pagination of `blocks`, in
    // layout order. "(MORE)" and the repeated cue are drawn by the layout and
    // are no text of any block, so they are never part of a piece.
    static QList<Piece> cut(const QList<ScreenplayBlock> &blocks, const QList<LayoutItem> &items,
                            int pageIndex);
    // Just the blocks of cut().
    static QList<ScreenplayBlock> cutBlocks(const QList<ScreenplayBlock> &blocks,
                                            const QList<LayoutItem> &items, int pageIndex);

    // The speech the page begins inside (its cue is repeated at the top);
    // empty when it begins otherwise.
    static ContinuedSpeech continuedSpeech(const QList<LayoutItem> &items, int pageIndex);

    // Pages the items fill (the highest page index + 1; 0 without items).
    static int pageCount(const QList<LayoutItem> &items);

    // 1 -> A, 2 -> B ... 26 -> Z, then AA, AB ...; empty for 0 or less.
    static QString subPageLetters(int index);
    // The other way: A -> 1 ... Z -> 26, AA -> 27; -1 for anything that is
    // not capital letters (and 0 for an empty text).
    static int subPageIndex(const QString &letters);

private:
    static std::pair<QList<LayoutItem>::const_iterator, QList<LayoutItem>::const_iterator>
    itemsOnPage(const QList<LayoutItem> &items, int pageIndex);
};
