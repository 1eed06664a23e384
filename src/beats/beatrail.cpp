/*
 * Works out times, page numbers and neighbours of beats from where they sit on the rail, and
 * stores the rail's display settings. rebuildBeatTimingData turns tops and heights into timing
 * entries, which beatTimeText later reads. Those entries are a snapshot, so a change to the beats
 * needs a rebuild before the times follow. Page numbers, neighbours and warnings are read from the
 * live list on each call. The beat list and the page view are borrowed pointers, and the code here
 * copes with either being null.
 */
#include "beats/beatrail.h"

#include "analytics/beatreports.h"
#include "beats/beatrailhost.h"
#include "model/applicationsettings.h"
#include "model/screenplayeditor.h"
#include "model/writingformat.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Beats without a finite top sort first, so that the order stays a strict
// weak ordering whatever the list holds.
double sortKey(const BeatData *beat)
{
    // Only NaN is replaced. Infinite tops already compare in order, so a positive one sorts last.
    return std::isnan(beat->manualTopY) ? -HUGE_VAL : beat->manualTopY;
}

int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

} // namespace

BeatRail::BeatRail()
{
    // Each setting is read and written back through its own short-lived
    // settings object, so that stored values outside the rail's range are
    // repaired at once.
    int width = 0;
    bool showTimes = true;
    int format = 0;
    {
        const ApplicationSettings settings;
        width = settings.beatRailWidth();
    }
    // A stored width of 500 becomes 240 here and is written back. No page view is set yet, so none
    // is told.
    setRailWidth(width);
    {
        const ApplicationSettings settings;
        showTimes = settings.beatShowTimes();
    }
    setShowTimes(showTimes);
    {
        const ApplicationSettings settings;
        format = settings.beatTimeFormat();
    }
    // Any stored number but 0 becomes Units and is written back as 1.
    setBeatTimeFormat(format == 0 ? BeatTimeFormat::Clock : BeatTimeFormat::Units);
}

// The timing entries go on describing the former list until the next rebuild.
void BeatRail::setBeats(QList<BeatData> *beats)
{
    m_beats = beats;
}

void BeatRail::setViewport(BeatRailHost *viewport)
{
    m_viewport = viewport;
}

void BeatRail::setShowTimes(bool show)
{
    m_showTimes = show;
    ApplicationSettings settings;
    settings.setBeatShowTimes(show);
}

void BeatRail::setBeatTimeFormat(BeatTimeFormat format)
{
    // Only the two known readouts are kept: anything but Clock reads as Units.
    m_beatTimeFormat = format == BeatTimeFormat::Clock ? BeatTimeFormat::Clock
                                                       : BeatTimeFormat::Units;
    ApplicationSettings settings;
    settings.setBeatTimeFormat(m_beatTimeFormat == BeatTimeFormat::Clock ? 0 : 1);
}

void BeatRail::setRailWidth(int width)
{
    m_railWidth = std::clamp(width, minimumRailWidth, maximumRailWidth);
    ApplicationSettings settings;
    settings.setBeatRailWidth(m_railWidth);
    if (m_viewport)
        m_viewport->railWidthChanged();
}

// Zero or negative input counts as one second. Marking the project as changed is left to the
// caller.
void BeatRail::setEstimatedSecondsPerPage(int seconds)
{
    m_estimatedSecondsPerPage = std::max(seconds, 1);
    rebuildBeatTimingData();
}

double BeatRail::printablePageHeight() const
{
    if (m_testPageHeight > 0.0)
        return m_testPageHeight;
    if (m_viewport)
        return m_viewport->editorRect().height();
    // Without a page view: the printable height of a page at the screen's
    // logical DPI, as the page view would lay it out.
    double dpiY = 96.0;
    // A screen can be asked for only under a GUI application; under a plain core application the
    // 96 DPI stands.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            dpiY = screen->logicalDotsPerInchY();
    }
    const WritingFormat::Page page = WritingFormat().page();
    return (page.height - page.topMargin - page.bottomMargin) * dpiY;
}

void BeatRail::rebuildBeatTimingData()
{
    m_timingData.clear();
    if (!m_beats || m_beats->isEmpty())
        return;
    const double pageHeight = printablePageHeight();
    // Written as a negation so that NaN is turned away too, since the division below needs a
    // positive height.
    if (!(pageHeight > 0.0))
        return;
    const double secondsPerPixel = double(m_estimatedSecondsPerPage) / pageHeight;

    // Rail order without touching the document's list; equal tops keep list order.
    QList<const BeatData *> sorted;
    sorted.reserve(m_beats->size());
    for (const BeatData &beat : std::as_const(*m_beats))
        sorted.append(&beat);
    std::stable_sort(sorted.begin(), sorted.end(), [](const BeatData *a, const BeatData *b) {
        return sortKey(a) < sortKey(b);
    });

    // Each beat is charged for the stretch from the previous beat's bottom
    // down to its own bottom.
    double previousEnd = 0.0;
    qint64 total = 0;
    for (const BeatData *beat : std::as_const(sorted)) {
        if (!beat->assigned)
            continue;
        const double end = beat->manualTopY + beat->height;
        qint64 duration = beat->timeAdjustmentSeconds;
        // A beat without a finite bottom is charged only its adjustment and leaves previousEnd
        // alone, so the next beat is still measured from a real position.
        if (std::isfinite(end)) {
            // At 60 seconds to a 600-pixel page, a first beat ending at 150 takes 15 seconds. The
            // next, from 200 to 300, takes (300 - 150) * 0.1 = 15 as well, so the gap above it
            // counts as its own, and the total is 30.
            const double raw = secondsPerPixel * std::max(0.0, end - previousEnd);
            duration += std::llround(std::min(raw, double(INT_MAX)));
            previousEnd = end;
        }
        // A negative adjustment can use up a beat's time but not more: 15 seconds with -20 gives
        // 0, so the running total does not go backwards.
        duration = std::clamp<qint64>(duration, 0, INT_MAX);
        total = std::min<qint64>(total + duration, INT_MAX);
        m_timingData.append({beat->id, int(duration), int(total)});
    }
}

QString BeatRail::formatTime(int seconds) const
{
    return m_beatTimeFormat == BeatTimeFormat::Units ? BeatReports::unitsTime(seconds)
                                                     : BeatReports::clockTime(seconds);
}

QString BeatRail::beatTimeText(int beatId) const
{
    for (const BeatTimingData &timing : m_timingData) {
        if (timing.beatId == beatId) {
            // The total includes the beat itself, so its start is the end less its duration: 30
            // and 15 read as 15 to 30.
            const int start = clampToInt(qint64(timing.endSeconds) - timing.durationSeconds);
            return formatTime(start) + QStringLiteral(" - ") + formatTime(timing.endSeconds);
        }
    }
    return QString();
}

int BeatRail::pageNumberForBeat(int beatId) const
{
    const BeatData *beat = m_beats ? findBeat(beatId) : nullptr;
    return beat ? pageNumberOf(*beat) : -1;
}

int BeatRail::pageNumberOf(const BeatData &beat) const
{
    // Without a page height (no page view to measure) no beat has a page.
    const double pageHeight = printablePageHeight();
    if (!(pageHeight > 0.0))
        return -1;
    if (!beat.assigned || !(beat.manualTopY >= 0.0) || std::isinf(beat.manualTopY))
        return -1;
    // With a 600-pixel page, a top of 599 is on page 1 and a top of 600 on page 2. The check below
    // keeps the cast and the added 1 within int.
    const double page = std::floor(beat.manualTopY / pageHeight);
    if (page >= double(INT_MAX - 1))
        return INT_MAX;
    return int(page) + 1;
}

BeatData *BeatRail::previousBeat(int beatId)
{
    return neighbourBeat(beatId, true);
}

BeatData *BeatRail::nextBeat(int beatId)
{
    return neighbourBeat(beatId, false);
}

// Goes by tops, not list places, so a beat at exactly the same top is neither above nor below. The
// pointer returned is into the list and goes stale when the list changes.
BeatData *BeatRail::neighbourBeat(int beatId, bool above)
{
    const BeatData *current = findAssignedBeat(beatId);
    if (!current)
        return nullptr;
    const double top = current->manualTopY;
    BeatData *best = nullptr;
    for (BeatData &beat : *m_beats) {
        if (&beat == current || !beat.assigned)
            continue;
        const double candidate = beat.manualTopY;
        const bool onSide = above ? candidate < top : candidate > top;
        if (!onSide)
            continue;
        // Strict comparison: on equal tops the first in list order stays.
        if (!best || (above ? candidate > best->manualTopY : candidate < best->manualTopY))
            best = &beat;
    }
    return best;
}

bool BeatRail::beatHasWarning(int beatId) const
{
    const BeatData *setup = findBeat(beatId);
    if (!setup || !setup->isSetup)
        return false;
    const BeatData *payoff = setup->payoffBeatId >= 0 ? findBeat(setup->payoffBeatId) : nullptr;
    if (!payoff || !payoff->assigned)
        return true;
    // Equal tops give no warning; a setup at 500 with its payoff at 200 does.
    return setup->manualTopY > payoff->manualTopY;
}

const BeatData *BeatRail::findBeat(int beatId) const
{
    if (!m_beats)
        return nullptr;
    // The const walk does not detach a shared list, unlike the walk in writableBeat, whose caller
    // means to change the beat.
    for (const BeatData &beat : std::as_const(*m_beats)) {
        if (beat.id == beatId)
            return &beat;
    }
    return nullptr;
}

BeatData *BeatRail::writableBeat(int beatId)
{
    if (!m_beats)
        return nullptr;
    for (BeatData &beat : *m_beats) {
        if (beat.id == beatId)
            return &beat;
    }
    return nullptr;
}

BeatData *BeatRail::findAssignedBeat(int beatId)
{
    if (!m_beats)
        return nullptr;
    for (BeatData &beat : *m_beats) {
        if (beat.assigned && beat.id == beatId)
            return &beat;
    }
    return nullptr;
}

// Does not rebuild the timing: callers that changed beats do so first, so that the repaint finds
// current times.
void BeatRail::noteProjectChanged()
{
    if (m_viewport)
        m_viewport->editor()->markProjectChanged();
    repaintView();
}

void BeatRail::repaintView() const
{
    if (m_viewport)
        m_viewport->railWidget()->update();
}

QWidget *BeatRail::dialogParent() const
{
    return m_viewport ? m_viewport->railWidget() : nullptr;
}
