#pragma once

#include "beats/beatboardlayout.h"
#include "beats/beatdata.h"
#include "beats/beattimelinelayout.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QWidget>

class BeatRail;
class QHelpEvent;
class QPainter;
class QScrollBar;
class QTimer;
struct BeatTimingData;

// How the board shows the beats: a grid of cards or a time axis of bars.
enum class BeatBoardMode : int {
    Cards = 0,
    VisualTimeline = 1
};

// The second page of the main window's view stack: every beat of the
// document as a card, in list order, or as a bar of the visual timeline.
// It works in place on the document's beat list (the one the beat rail
// edits) and holds no copy of it; the card layout is computed afresh for
// every paint and hit test, so changes made elsewhere show at the next
// repaint. The timeline, with its labels, and the sideways scroll range are
// worked out whenever what they depend on changes, and when the board is
// shown.
//
// Implemented by concern: beatboard.cpp (state, setters, layout queries),
// beatboardpainting.cpp (the cards), beatboardtimeline.cpp (the visual
// timeline), beatboardinteraction.cpp (mouse, wheel, menus and the beat
// commands).
class BeatBoard : public QWidget
{
    Q_OBJECT

public:
    using BoardLayout = BeatBoardLayout;

    explicit BeatBoard(QWidget *parent = nullptr);

    // Hand-overs; the board points at them and owns none.
    void setBeats(QList<BeatData> *beats);
    void setBeatRail(BeatRail *rail);
    void setScrollBar(QScrollBar *scrollBar);
    void setScrollY(double scrollY);

    void setShowActColors(bool show);
    void setShowAllSetupConnections(bool show);
    void setPixelsPerSecond(double pixelsPerSecond);

    // These announce the new content height.
    void setSeparateBeatsByAct(bool separate);
    void setCardWidth(double width); // the height follows at 1.375 x width
    void setCardHeight(double height);
    void setBeatsPerRow(int count);
    void setBeatBoardMode(BeatBoardMode mode);

    BeatBoardMode mode() const { return m_mode; }
    double pixelsPerSecond() const { return m_pixelsPerSecond; }
    bool showAllSetupConnections() const { return m_showAllSetupConnections; }
    bool showActColors() const { return m_showActColors; }
    bool separateBeatsByAct() const { return m_separateBeatsByAct; }
    double cardWidth() const { return m_cardWidth; }
    double cardHeight() const { return m_cardHeight; }
    int beatsPerRow() const { return m_beatsPerRow; }
    double scrollY() const { return m_scrollY; }
    int selectedSetupBeatId() const { return m_selectedSetupBeatId; }
    int hoveredTimelineBeatId() const { return m_hoveredTimelineBeatId; }
    // The timeline's bars (beat id -> rectangle) and every label shown
    // around them, x in widget pixels as scrolled, y in content pixels.
    QHash<int, QRectF> timelineBeatRects() const;
    QList<QRectF> timelineLabelRects() const;
    const BeatTimelineLayout &timelineLayout() const { return m_timeline; }
    // How far the cards or the timeline are scrolled sideways.
    int horizontalOffset() const { return m_horizontalOffset; }
    QScrollBar *horizontalScrollBar() const { return m_horizontalScrollBar; }
    int beatCount() const;

    // Adds a copy to the list: a beat off the rail at the end, a beat on the
    // rail at its rail place, timed at once.
    void addBeat(const BeatData &beat);
    // The list was changed from outside (a project opened, the main
    // window's sort): repaints and announces the content height.
    void refreshContent();

    BoardLayout calculateBoardLayout() const;
    double contentHeight() const;
    double visualTimelineContentHeight() const;
    // The list index of the card under a widget point; -1 for none.
    int beatAtPosition(const QPointF &position) const;
    bool railOrderMatchesBoard(int index) const;

    // The beat commands of the board's menus. Each works by id, so nothing
    // points into the list while a dialog runs.
    void editBeat(int beatId);
    void showTimeControls();
    void showMoveBeatDialog(int beatId);
    void deleteBeat(int beatId);

Q_SIGNALS:
    void createBeatRequested(double documentY, bool buildingOnRail);
    void contentHeightChanged(double height);
    // Something the project file stores changed here: a beat, the board
    // order or the seconds per page.
    void projectChanged();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The dark look belongs to the main window's dark theme; any other
    // window shows the light one.
    bool darkStyle() const;
    void announceContentHeight();
    // Lays the timeline out again and fits the sideways scroll bar to the
    // width of what the current mode shows.
    void relayout();
    void layoutTimeline();
    // The cards scroll sideways with the bar; the timeline applies its own
    // offset to its bars.
    double cardScrollX() const;
    int beatIndexById(int beatId) const;
    int timelineBeatAt(const QPointF &position) const;
    bool showTimelineToolTip(QHelpEvent *event);

    // ---- card painting
    void paintHeaders(QPainter &painter, const BoardLayout &layout, bool dark) const;
    void paintActTints(QPainter &painter, const BoardLayout &layout) const;
    double paintedWidth(const BoardLayout &layout) const;
    void paintGapSlots(QPainter &painter, const BoardLayout &layout, bool dark) const;
    void paintCard(QPainter &painter, int index, const QRectF &card, bool dark) const;
    void paintConnections(QPainter &painter, const BoardLayout &layout) const;
    void drawSetupConnection(QPainter &painter, const BeatData &setup, const BeatData &payoff,
                             const BoardLayout &layout, double fraction) const;

    // ---- visual timeline
    // What one timeline paint shares among its bars: the part of the
    // content being painted and the colour of texts outside the bars.
    struct TimelinePaint
    {
        QRectF exposed;
        QColor textColor;
    };
    void paintVisualTimeline(QPainter &painter, const QRectF &exposed);
    void paintTimelineBeat(QPainter &painter, const BeatData &beat,
                           const BeatTimelineLayout::Bar &bar, const TimelinePaint &paint);

    // ---- interaction
    void autoScrollTick();
    void stopAutoScroll();
    void showEmptySpaceMenu(const QPoint &globalPos);
    void showCardMenu(int beatId, const QPoint &globalPos);

    int m_hoveredTimelineBeatId = -1;
    double m_pixelsPerSecond = 1.5;
    BeatTimelineLayout m_timeline;
    QScrollBar *m_horizontalScrollBar = nullptr;
    int m_horizontalOffset = 0;
    BeatBoardMode m_mode = BeatBoardMode::Cards;
    bool m_autoScrolling = false;
    QPoint m_autoScrollOrigin;
    QPoint m_autoScrollPosition;
    QTimer *m_autoScrollTimer = nullptr;
    bool m_showAllSetupConnections = false;
    bool m_showActColors = true;
    bool m_separateBeatsByAct = false;
    QScrollBar *m_scrollBar = nullptr;
    int m_beatsPerRow = 5;
    double m_cardWidth = 160.0;
    double m_cardHeight = 220.0;
    QList<BeatData> *m_beats = nullptr;
    BeatRail *m_beatRail = nullptr;
    double m_scrollY = 0.0;
    int m_selectedSetupBeatId = -1;
};
