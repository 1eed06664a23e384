// The beat board's state: hand-overs, display and layout setters, and the
// layout queries that painting and hit tests share.
#include "beats/beatboard.h"

#include "beats/beatlistorder.h"
#include "beats/beatrail.h"

#include <QHelpEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

BeatBoard::BeatBoard(QWidget *parent)
    : QWidget(parent)
{
    // Mouse moves without a button feed the timeline's hover.
    setAttribute(Qt::WA_MouseTracking);
    m_autoScrollTimer = new QTimer(this);
    m_autoScrollTimer->setInterval(16);
    connect(m_autoScrollTimer, &QTimer::timeout, this, &BeatBoard::autoScrollTick);
    m_horizontalScrollBar = new QScrollBar(Qt::Horizontal, this);
    m_horizontalScrollBar->setObjectName(QStringLiteral("timelineScrollBar"));
    m_horizontalScrollBar->setSingleStep(20);
    m_horizontalScrollBar->hide();
    connect(m_horizontalScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_horizontalOffset = value;
        update();
    });
}

void BeatBoard::setBeats(QList<BeatData> *beats)
{
    m_beats = beats;
    relayout();
}

void BeatBoard::setBeatRail(BeatRail *rail)
{
    m_beatRail = rail;
    relayout();
}

void BeatBoard::setScrollBar(QScrollBar *scrollBar)
{
    m_scrollBar = scrollBar;
}

void BeatBoard::setScrollY(double scrollY)
{
    m_scrollY = scrollY;
    update();
}

void BeatBoard::setShowActColors(bool show)
{
    m_showActColors = show;
    update();
}

void BeatBoard::setShowAllSetupConnections(bool show)
{
    if (m_showAllSetupConnections == show)
        return;
    m_showAllSetupConnections = show;
    update();
}

void BeatBoard::setPixelsPerSecond(double pixelsPerSecond)
{
    m_pixelsPerSecond = pixelsPerSecond > 10.0 ? 10.0 : std::max(pixelsPerSecond, 0.25);
    relayout();
    update();
}

void BeatBoard::setSeparateBeatsByAct(bool separate)
{
    m_separateBeatsByAct = separate;
    announceContentHeight();
}

void BeatBoard::setCardWidth(double width)
{
    m_cardWidth = width;
    m_cardHeight = 1.375 * width;
    announceContentHeight();
}

void BeatBoard::setCardHeight(double height)
{
    m_cardHeight = height;
    announceContentHeight();
}

void BeatBoard::setBeatsPerRow(int count)
{
    m_beatsPerRow = count <= 0 ? 1 : count;
    announceContentHeight();
}

void BeatBoard::setBeatBoardMode(BeatBoardMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    announceContentHeight();
}

int BeatBoard::beatCount() const
{
    return m_beats ? int(m_beats->size()) : 0;
}

void BeatBoard::addBeat(const BeatData &beat)
{
    if (!m_beats)
        return;
    m_beats->append(beat);
    // A beat made on the rail takes its place among the rail's beats and is
    // timed at once, so that the board files it in its act and every report
    // counts it.
    if (beat.assigned) {
        BeatListOrder::moveToRailPlace(*m_beats, beat.id);
        if (m_beatRail)
            m_beatRail->rebuildBeatTimingData();
    }
    announceContentHeight();
}

void BeatBoard::refreshContent()
{
    announceContentHeight();
}

BeatBoard::BoardLayout BeatBoard::calculateBoardLayout() const
{
    BoardLayout::Geometry geometry;
    geometry.widgetWidth = width();
    geometry.cardWidth = m_cardWidth;
    geometry.cardHeight = m_cardHeight;
    geometry.beatsPerRow = m_beatsPerRow;
    geometry.separateByAct = m_separateBeatsByAct;
    return BoardLayout::calculate(m_beats, geometry);
}

double BeatBoard::contentHeight() const
{
    if (m_mode == BeatBoardMode::VisualTimeline)
        return visualTimelineContentHeight();
    return calculateBoardLayout().contentHeight;
}

double BeatBoard::visualTimelineContentHeight() const
{
    return BoardLayout::timelineContentHeight(m_beats, m_separateBeatsByAct);
}

int BeatBoard::beatAtPosition(const QPointF &position) const
{
    if (!m_beats)
        return -1;
    const BoardLayout layout = calculateBoardLayout();
    const QPointF content(position.x() + cardScrollX(), position.y() + m_scrollY);
    for (int i = 0; i < m_beats->size(); ++i) {
        const auto card = layout.cardRects.constFind(m_beats->at(i).id);
        if (card != layout.cardRects.cend() && card->contains(content))
            return i;
    }
    return -1;
}

bool BeatBoard::railOrderMatchesBoard(int index) const
{
    if (!m_beats || !m_beatRail)
        return true;
    return BoardLayout::railOrderMatches(*m_beats, index);
}

void BeatBoard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_horizontalScrollBar->setGeometry(0, height() - 18, width(), 18);
    relayout();
    // The content keeps its height, but the part of it that fits on screen
    // changed, and with it the end of the shared scroll bar.
    if (event->oldSize().height() != height())
        Q_EMIT contentHeightChanged(contentHeight());
}

bool BeatBoard::darkStyle() const
{
    return window()->property("darkMode").toBool();
}

void BeatBoard::announceContentHeight()
{
    relayout();
    update();
    Q_EMIT contentHeightChanged(contentHeight());
}

bool BeatBoard::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!showTimelineToolTip(static_cast<QHelpEvent *>(event)))
            event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// Whatever changed while the board was hidden (the rail's timing, the
// beats) is laid out before it shows.
void BeatBoard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    relayout();
}

void BeatBoard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        relayout();
}

void BeatBoard::relayout()
{
    layoutTimeline();
    const double contentWidth = m_mode == BeatBoardMode::VisualTimeline
                                    ? m_timeline.contentWidth
                                    : calculateBoardLayout().contentWidth;
    // Kept within an int whatever the beats' times, so a hostile file cannot
    // overflow the range.
    const double beyond = std::clamp(std::ceil(contentWidth - width()), 0.0, double(INT_MAX / 2));
    const int range = int(beyond);
    m_horizontalScrollBar->setPageStep(std::max(1, width()));
    m_horizontalScrollBar->setRange(0, range);
    // The bar shows only when there is something to the side to scroll to.
    m_horizontalScrollBar->setVisible(range > 0);
}

double BeatBoard::cardScrollX() const
{
    return m_mode == BeatBoardMode::Cards ? m_horizontalOffset : 0.0;
}

int BeatBoard::beatIndexById(int beatId) const
{
    return m_beats ? BeatListOrder::indexOf(*m_beats, beatId) : -1;
}
