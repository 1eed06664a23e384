#pragma once

#include "analytics/actanalyticsdata.h"
#include "beats/actmarker.h"
#include "beats/beatdata.h"

#include <QList>
#include <QRectF>
#include <QString>

class QColor;
class QMouseEvent;
class QPainter;
class QPoint;
class QPointF;
class QWidget;
class BeatRailHost;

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
    void setViewport(BeatRailHost *viewport);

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
    // The same for a beat of the list at hand, without looking it up.
    int pageNumberOf(const BeatData &beat) const;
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
    // handler answers whether the rail took the event. Painting works in the
    // page view's painter units (document pixels); presses and double clicks
    // get the rail rectangle in view pixels.
    void paint(QPainter &painter, const QRectF &railRect, int pageIndex, double pageTopY,
               double pageBottomY, bool dark);
    bool handleMousePress(QMouseEvent *event, const QRectF &railRect, int pageIndex,
                          double documentY, double pageTopY, double pageBottomY);
    bool handleMouseDoubleClick(QMouseEvent *event, const QRectF &railRect, int pageIndex,
                                double documentY, double pageTopY, double pageBottomY);
    bool handleMouseMove(QMouseEvent *event, const QRectF &railRect, int pageIndex,
                         double documentY, double pageTopY, double pageBottomY);
    bool handleMouseRelease(QMouseEvent *event);

    // The two parts of a card's bottom strip: stretch (left 85 %) and snap.
    QRectF stretchButtonRect(const QRectF &box) const;
    QRectF snapButtonRect(const QRectF &box) const;
    // The short red link of a setup whose payoff is not on the rail.
    void drawRelationshipStub(QPainter &painter, const QRectF &railRect, const BeatData &setup,
                              const QColor &color, double pageTopY, double pageBottomY) const;

    // Stretches the beat down to the top of the next beat of the list.
    void snapBeatToNext(BeatData &beat);
    // The beat editor on the beat with this id; a commit saves the project.
    // Works by id, since the list may change while the dialog is open.
    void editBeat(int beatId);
    void showBeatRailSettingsDialog();

    // The selected beat (its setup link is drawn); -1 none.
    int selectedBeatId() const { return m_selectedBeatId; }
    bool isDragging() const { return m_moving || m_resizing; }

    // Beats, act markers or the seconds per page changed: the project has
    // unsaved changes. Repaints the page view.
    void noteProjectChanged();

    // Tests fix the printable page height here instead of taking the page
    // view's; 0 or less returns to the page view's height.
    void setPrintablePageHeightForTesting(double height) { m_testPageHeight = height; }

private:
    static constexpr int minimumRailWidth = 120;
    static constexpr int maximumRailWidth = 240;

    // A card's body and its two strip zones in view pixels, for one page.
    struct HitZones
    {
        QRectF body;
        QRectF stretch;
        QRectF snap;
    };
    enum class Zone { None, Body, Stretch, Snap };

    double printablePageHeight() const;
    const BeatData *findBeat(int beatId) const;
    BeatData *writableBeat(int beatId);
    BeatData *findAssignedBeat(int beatId);
    BeatData *neighbourBeat(int beatId, bool above);

    // ---- painting (beatrailpainting.cpp)
    void paintActBands(QPainter &painter, const QRectF &railRect, double pageTopY,
                       double pageBottomY) const;
    void paintCard(QPainter &painter, const QRectF &box, const BeatData &beat) const;
    void paintTimeBand(QPainter &painter, const QRectF &box, const BeatData &beat) const;
    void paintSelectedLink(QPainter &painter, const QRectF &railRect, double pageTopY,
                           double pageBottomY) const;
    QString cardTimeText(int beatId) const;

    // ---- mouse (beatrailmouse.cpp)
    bool hitZones(const BeatData &beat, const QRectF &railRect, double pageTopY,
                  double pageBottomY, HitZones &zones) const;
    // The topmost (last painted) assigned beat under the point, and where on
    // it the point lies; -1 for none. Strip zones count only when asked for.
    int beatIndexAt(const QPointF &point, const QRectF &railRect, double pageTopY,
                    double pageBottomY, bool withStrip, Zone *zone = nullptr) const;
    bool hasBeatBelow(const BeatData &beat) const;
    bool moveDraggedBeat(double documentY);
    bool resizeDraggedBeat(double documentY);

    // ---- menus and dialogs (beatrailmenus.cpp)
    void showBeatMenu(int beatId, const QPoint &globalPos);
    void showRailMenu(double documentY, const QPoint &globalPos);
    void deleteBeatAfterQuestion(int beatId);
    void placeUnassignedBeat(double documentY);
    void addActMarker(double documentY, const QColor &color);
    QWidget *dialogParent() const;
    void repaintView() const;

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
    BeatRailHost *m_viewport = nullptr;
    double m_testPageHeight = 0.0;
};
