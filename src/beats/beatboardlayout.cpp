/*
 * Turns the beat list into card, gap slot and header positions. For the cards, acts are numbered
 * first, then the grid's left edge is found, then one cursor hands out slots in list order, first
 * to assigned beats and then to the rest, and the content size is measured from the finished
 * rectangles. The cursor's position is the only state the sections share, so the order of its
 * calls decides where everything lands. The timeline height and the rail order check work from the
 * beats alone.
 */
#include "beats/beatboardlayout.h"

#include "beats/beattimelinelayout.h"

#include <algorithm>

namespace {

// The slot cursor of the grid: each placed card or gap slot moves it one
// column on, and a full row starts the next one.
class GridCursor
{
public:
    GridCursor(const BeatBoardLayout::Geometry &geometry, double left)
        : m_left(left)
        , m_x(left)
        , m_y(BeatBoardLayout::firstRowTop)
        , m_width(geometry.cardWidth)
        , m_height(geometry.cardHeight)
        , m_perRow(std::max(1, geometry.beatsPerRow))
    {
    }

    QRectF place()
    {
        // The slot is taken before the cursor moves. At the default sizes with a left edge of 20,
        // five slots start at x 20, 200, 380, 560 and 740, and the sixth is back at 20, 254
        // further down.
        const QRectF slot(m_x, m_y, m_width, m_height);
        ++m_column;
        if (m_column >= m_perRow)
            startRow();
        else
            m_x += m_width + BeatBoardLayout::columnGap;
        return slot;
    }

    // Closes an unfinished row and moves `extra` further down.
    void finishRow(double extra)
    {
        // Column 0 means the last row was full and place() has already moved down; another pitch
        // here would leave an empty row.
        if (m_column != 0)
            m_y += rowPitch();
        m_y += extra;
        m_x = m_left;
        m_column = 0;
    }

    double y() const { return m_y; }
    void moveDown(double by) { m_y += by; }

private:
    double rowPitch() const { return m_height + BeatBoardLayout::rowGap; }

    void startRow()
    {
        m_x = m_left;
        m_column = 0;
        m_y += rowPitch();
    }

    double m_left;
    double m_x;
    double m_y;
    double m_width;
    double m_height;
    int m_perRow;
    int m_column = 0;
};

double leftOfGrid(const BeatBoardLayout::Geometry &geometry, int beatCount)
{
    // Fewer beats than columns are centred as the narrower grid they form: three cards of 160 in a
    // width of 1000 take 520, so the left edge is 240.
    const int columns = std::min(std::max(1, geometry.beatsPerRow), beatCount);
    const double gridWidth =
        columns * geometry.cardWidth + (columns - 1) * BeatBoardLayout::columnGap;
    return std::max(BeatBoardLayout::sideMargin, (geometry.widgetWidth - gridWidth) / 2.0);
}

// A beat belongs to the running act; the beat that closes it moves the
// count on. An act end other than the running act changes nothing.
void numberActs(const QList<BeatData> &beats, BeatBoardLayout &layout)
{
    int act = 1;
    for (const BeatData &beat : beats) {
        if (!beat.assigned) {
            layout.beatAct.insert(beat.id, 0);
            continue;
        }
        layout.beatAct.insert(beat.id, act);
        // The closing beat is filed before the count moves. Assigned beats with endsAct 0, 1, 0,
        // 3, 2 get acts 1, 1, 2, 2, 2, and the next one gets act 3.
        if (beat.endsAct == act)
            ++act;
    }
}

} // namespace

BeatBoardLayout BeatBoardLayout::calculate(const QList<BeatData> *beats, const Geometry &geometry)
{
    BeatBoardLayout layout;
    if (!beats || beats->isEmpty())
        return layout;
    numberActs(*beats, layout);

    layout.gridLeft = leftOfGrid(geometry, int(beats->size()));
    GridCursor cursor(geometry, layout.gridLeft);
    int currentAct = -1;
    bool started = false;
    const BeatData *previous = nullptr;
    bool anyUnassigned = false;
    for (const BeatData &beat : *beats) {
        if (!beat.assigned) {
            anyUnassigned = true;
            continue;
        }
        const int act = layout.beatAct.value(beat.id);
        // The previous assigned beat in board order, wherever it sits on
        // the rail: a board order unlike the rail's can hide gaps.
        const bool gap = previous &&
                         beat.manualTopY - (previous->manualTopY + previous->height) >
                             railGapThreshold;
        // Act numbers never fall along the list, so an act's header is placed once; the initial -1
        // makes the first assigned beat open a section.
        if (geometry.separateByAct && act != currentAct) {
            if (started)
                cursor.finishRow(sectionGap);
            layout.actHeaderY.insert(act, cursor.y());
            cursor.moveDown(headerBand);
            cursor.finishRow(0.0);
            currentAct = act;
        }
        // Placed after any new header, so a gap between two acts shows in the later one. A beat
        // ending at 180 on the rail needs the next to start beyond 480.
        if (gap)
            layout.gapRects.append(cursor.place());
        layout.cardRects.insert(beat.id, cursor.place());
        started = true;
        previous = &beat;
    }

    // Unassigned beats start on a fresh row even when acts are not separated; only their header
    // depends on that setting.
    if (anyUnassigned) {
        if (started)
            cursor.finishRow(sectionGap);
        if (geometry.separateByAct) {
            layout.unassignedHeaderY = cursor.y();
            cursor.moveDown(headerBand);
        }
        cursor.finishRow(0.0);
        for (const BeatData &beat : *beats) {
            if (!beat.assigned)
                layout.cardRects.insert(beat.id, cursor.place());
        }
    }

    double bottom = 0.0;
    double right = 0.0;
    for (const QRectF &card : std::as_const(layout.cardRects)) {
        bottom = std::max(bottom, card.bottom());
        right = std::max(right, card.right());
    }
    // A gap slot can fill the last column while its card wraps to the next row, so slots count
    // towards the width. The height needs only the cards, since a card always follows its slot.
    for (const QRectF &slot : std::as_const(layout.gapRects))
        right = std::max(right, slot.right());
    layout.contentHeight = bottom + bottomMargin;
    layout.contentWidth = right + sideMargin;
    return layout;
}

// Down to the end of the last row's labels, with a margin below them.
double BeatBoardLayout::timelineContentHeight(const QList<BeatData> *beats, bool separateByAct)
{
    using Timeline = BeatTimelineLayout;
    if (!beats || beats->isEmpty())
        return 180.0;
    qsizetype actEnds = 0;
    if (separateByAct)
        actEnds = std::count_if(beats->cbegin(), beats->cend(),
                                [](const BeatData &beat) { return beat.endsAct > 0; });
    return Timeline::firstRowY + Timeline::rowPitch * double(actEnds) + Timeline::lastRowRoom;
}

bool BeatBoardLayout::railOrderMatches(const QList<BeatData> &beats, int index)
{
    if (index < 0 || index >= beats.size() || !beats.at(index).assigned)
        return true;
    const double top = beats.at(index).manualTopY;
    int boardPlace = 0;
    int railRank = 0;
    for (int i = 0; i < beats.size(); ++i) {
        const BeatData &other = beats.at(i);
        if (!other.assigned)
            continue;
        // Neither count includes the beat itself. With rail tops 100, 500, 300 in list order, the
        // second beat has place 1 but rank 2, so it does not match.
        if (i < index)
            ++boardPlace;
        if (other.manualTopY < top)
            ++railRank;
    }
    return boardPlace == railRank;
}
