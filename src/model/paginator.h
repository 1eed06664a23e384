#pragma once

#include "model/dualdialoguedata.h"
#include "model/layoutitem.h"

#include <QHash>
#include <QList>

#include <functional>

class AltRail;

// The screenplay page-break rules: turns a block list into layout items.
// Scene headings and transitions are never split, action keeps two lines on
// each side of a break, a cue stays with its dialogue, long dialogue breaks
// with "(MORE)" and " (CONT'D)", and a heading stays with the block after it.
// Nothing placed ever runs off the bottom of a page unseen: a piece taller
// than a page is split again on the pages that follow.
class Paginator
{
public:
    // Where a placement step began: the state before the driver placed the
    // block (and what it carries along: a cue's unit, a heading's next block).
    struct BlockStart
    {
        bool valid = false;
        int blockId = 0;
        int page = 0;
        double used = 0.0;
        double y = 0.0;
    };

    // Called before each placement step with the index about to be placed;
    // returning true stops the pass there.
    using StopPredicate = std::function<bool(int nextIndex, const PaginationState &state)>;
    using StepObserver = std::function<void(int index, const PaginationState &state)>;

    Paginator(const ScreenplayLayout &layout, const QList<ScreenplayBlock> &blocks,
              const QHash<int, DualDialogueData> &dualDialogues, AltRail *altRail);

    // The speech that the list continues: a revised page cut from a page
    // that began inside a speech. When the list begins with a Dialogue or
    // Parenthetical, its first page keeps the top line for the cue repeated
    // with " (CONT'D)", as a page break inside the speech does.
    void setContinuedSpeech(const ContinuedSpeech &speech) { m_continuedSpeech = speech; }
    bool continuesASpeech() const;

    // The whole list from the first page. When starts is given it receives
    // one entry per block, valid for the blocks where a placement step began.
    QList<LayoutItem> buildLayoutItems(QList<BlockStart> *starts = nullptr) const;

    // Places blocks from startIndex onward with the given state until the
    // predicate stops it or the blocks run out; returns the index of the
    // first block not placed.
    int paginate(int startIndex, PaginationState &state, QList<LayoutItem> &items,
                 const StopPredicate &stop, const StepObserver &observe) const;

    AltRail *altRail() const { return m_altRail; }
    int characterUnitStartForBlock(int index) const;
    CharacterUnit buildCharacterUnit(int cueIndex) const;
    static bool shouldRenderContd(const QList<ScreenplayBlock> &blocks, int index);

    static double renderedLineTop(const ScreenplayLayout::RenderedBlock &rendered, int line);
    static double renderedLineBottom(const ScreenplayLayout::RenderedBlock &rendered, int line);
    static double renderedLinesHeight(const ScreenplayLayout::RenderedBlock &rendered, int start,
                                      int count);

private:
    struct UnitRow
    {
        int blockIndex = 0;
        ScreenplayBlockType type = Dialogue;
        int firstLine = 0;
        int lineCount = 0;
        double height = 0.0;
    };

    int placeStep(QList<LayoutItem> &items, PaginationState &state, int index) const;
    void placeHeadingWithNext(QList<LayoutItem> &items, PaginationState &state, int index,
                              int &nextIndex) const;
    int placeBlockOrUnit(QList<LayoutItem> &items, PaginationState &state, int index) const;
    void placeBlock(QList<LayoutItem> &items, PaginationState &state, int index) const;
    void placeSceneHeading(QList<LayoutItem> &items, PaginationState &state, int index) const;
    void placeTransition(QList<LayoutItem> &items, PaginationState &state, int index) const;
    void placeAction(QList<LayoutItem> &items, PaginationState &state, int index) const;
    void placeDualDialogue(QList<LayoutItem> &items, PaginationState &state, int index) const;
    void placeCharacterUnit(QList<LayoutItem> &items, PaginationState &state,
                            const CharacterUnit &unit) const;
    void appendPiece(QList<LayoutItem> &items, PaginationState &state, int index,
                     const ScreenplayLayout::RenderedBlock &rendered, int startLine,
                     int lineCount) const;
    void appendWholeBlock(QList<LayoutItem> &items, PaginationState &state, int index,
                          const ScreenplayLayout::RenderedBlock &rendered) const;
    void advanceToNextPage(PaginationState &state) const;
    void reserveContinuedCue(PaginationState &state) const;

    QList<UnitRow> unitRows(const CharacterUnit &unit) const;
    double measureRows(const QList<UnitRow> &rows, int from, int count, double running) const;
    int rowsThatFit(const QList<UnitRow> &rows, int from, double running, double available) const;
    int splitRowCount(const QList<UnitRow> &rows, int from, double running, double available) const;
    int continuedRowCount(const QList<UnitRow> &rows, int from, double used,
                          double lineSpacing, double endRoom) const;
    bool speechGoesOnAfter(const CharacterUnit &unit) const;
    void markMoreAfterList(QList<LayoutItem> &items, const CharacterUnit &unit) const;
    void placeRows(QList<LayoutItem> &items, PaginationState &state, const CharacterUnit &unit,
                   const QList<UnitRow> &rows, int from, int to) const;
    const ScreenplayLayout::RenderedBlock &unitRendering(const CharacterUnit &unit,
                                                        int blockIndex) const;

    ScreenplayLayout::RenderedBlock renderingOf(const ScreenplayBlock &block) const;
    double spacingFor(const PaginationState &state, const ScreenplayBlock &block) const;
    static double blockHeight(const ScreenplayLayout::RenderedBlock &rendered);

    const ScreenplayLayout &m_layout;
    const QList<ScreenplayBlock> &m_blocks;
    const QHash<int, DualDialogueData> &m_dualDialogues;
    AltRail *m_altRail;
    double m_printableHeight;
    ContinuedSpeech m_continuedSpeech;
};
