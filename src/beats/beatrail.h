#pragma once

#include "analytics/actanalyticsdata.h"
#include "beats/actmarker.h"
#include "beats/beatdata.h"

#include <QList>
#include <QString>

class QMouseEvent;
class QPainter;
class QRectF;
class ScreenplayViewport;

// The estimated runtime of one assigned beat, in whole seconds.
struct BeatTimingData
{
    int beatId = -1;
    int durationSeconds = 0; // never negative
    int endSeconds = 0;      // running total up to and including this beat
};

// How beat times read: "01:02:05" or "1h2m5s".
enum class BeatTimeFormat : int {
    Clock = 0,
    Units = 1
};

// The column of story beats beside the pages. It works in place on the
// document's beat list, estimates each beat's screen time from where it sits
// on the pages and answers questions about beats' places on the rail. Its
// display options are user settings, written as soon as they change.
class BeatRail
{
public:
    BeatRail();

    void setBeats(QList<BeatData> *beats);
    QList<BeatData> *beats() const { return m_beats; }
    void setViewport(ScreenplayViewport *viewport);

    bool showingTimes() const { return m_showTimes; }
    void setShowTimes(bool show);
    BeatTimeFormat beatTimeFormat() const { return m_beatTimeFormat; }
    void setBeatTimeFormat(BeatTimeFormat format);
    int railWidthValue() const { return m_railWidth; }
    void setRailWidth(int width);

    int estimatedSecondsPerPage() const { return m_estimatedSecondsPerPage; }
    void setEstimatedSecondsPerPage(int seconds);

    // Act bands in the order they were made or loaded; the project file code
    // fills and empties the list directly.
    QList<ActMarker> &actMarkers() { return m_actMarkers; }
    const QList<ActMarker> &actMarkers() const { return m_actMarkers; }

    // Timing entries of the assigned beats in rail order, as of the last rebuild.
    const QList<BeatTimingData> &timingData() const { return m_timingData; }
    void rebuildBeatTimingData();

    QString formatTime(int seconds) const;
    // "start - end" of the beat's timing entry; empty when it has none.
    QString beatTimeText(int beatId) const;

    // 1-based page on which the beat's top lies; -1 for a beat off the rail,
    // above the script or without a page height to measure by.
    int pageNumberForBeat(int beatId) const;
    // The assigned beat directly above (below) the given one on the rail.
    BeatData *previousBeat(int beatId);
    BeatData *nextBeat(int beatId);
    // A setup whose payoff is missing, off the rail or above it.
    bool beatHasWarning(int beatId) const;

    // The beat plan as text and as acts, from the timing as last built
    // (analytics/beatrailreports.cpp).
    QString buildTimelineReport() const;
    QString buildBeatAnalyticsReport() const;
    QString buildActAnalyticsReport() const;
    QList<ActAnalyticsData> actAnalyticsData() const;

    // The rail beside one page of the page view, and the mouse on it; each
    // handler answers whether the rail took the event.
    void paint(QPainter &painter, const QRectF &railRect, int pageIndex, double pageTopY,
               double pageBottomY, bool dark);
    bool handleMousePress(QMouseEvent *event, const QRectF &railRect, int pageIndex,
                          double documentY, double pageTopY, double pageBottomY);
    bool handleMouseDoubleClick(QMouseEvent *event, const QRectF &railRect, int pageIndex,
                                double documentY, double pageTopY, double pageBottomY);
    bool handleMouseMove(QMouseEvent *event, const QRectF &railRect, int pageIndex,
                         double documentY, double pageTopY, double pageBottomY);
    bool handleMouseRelease(QMouseEvent *event);

    // Tests fix the printable page height here instead of taking the page
    // view's; 0 or less returns to the page view's height.
    void setPrintablePageHeightForTesting(double height) { m_testPageHeight = height; }

private:
    static constexpr int minimumRailWidth = 120;
    static constexpr int maximumRailWidth = 240;

    double printablePageHeight() const;
    const BeatData *findBeat(int beatId) const;
    BeatData *findAssignedBeat(int beatId);
    BeatData *neighbourBeat(int beatId, bool above);

    int m_railWidth = 160;
    QList<BeatData> *m_beats = nullptr;
    QList<ActMarker> m_actMarkers;
    QList<BeatTimingData> m_timingData;
    int m_estimatedSecondsPerPage = 60;
    bool m_showTimes = true;
    BeatTimeFormat m_beatTimeFormat = BeatTimeFormat::Clock;
    bool m_moving = false;
    int m_movingBeatId = -1;
    double m_moveGrabOffset = 0.0;
    bool m_resizing = false;
    int m_resizingBeatId = -1;
    int m_selectedBeatId = -1;
    ScreenplayViewport *m_viewport = nullptr;
    double m_testPageHeight = 0.0;
};
