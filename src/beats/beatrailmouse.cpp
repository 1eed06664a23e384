// The mouse on the beat rail: selecting, moving and stretching cards,
// snapping a card down to the next beat, and double clicks that edit a beat
// or ask for a new one. Drags are kept by beat id, never by a reference into
// the list, and change the list at every move without laying the script out.
#include "beats/beatrail.h"

#include "beats/beatrailhost.h"

#include <QMouseEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kMinimumHeight = 20.0;

// A height in whole pixels, never below one so that the card stays on the rail.
int wholeHeight(double height)
{
    if (!(height < double(INT_MAX)))
        return INT_MAX;
    return std::max(1, int(height));
}

} // namespace

bool BeatRail::hitZones(const BeatData &beat, const QRectF &railRect, double pageTopY,
                        double pageBottomY, HitZones &zones) const
{
    if (!beat.assigned)
        return false;
    const double top = std::max(pageTopY, beat.manualTopY);
    const double bottom = std::min(beat.manualTopY + beat.height, pageBottomY);
    const double span = pageBottomY - pageTopY;
    if (!(top < bottom) || !(span > 0.0))
        return false;
    // Mapped through the page's own rail rectangle, so that a card ending at
    // the page's bottom edge ends at the bottom of that page's rail.
    const double scale = railRect.height() / span;
    const double yTop = railRect.y() + (top - pageTopY) * scale;
    const double yBottom = railRect.y() + (bottom - pageTopY) * scale;
    const double width = railRect.width();
    zones.body = QRectF(railRect.x() + 0.15 * width, yTop, 0.8 * width, yBottom - yTop);
    zones.stretch = stretchButtonRect(zones.body);
    zones.snap = snapButtonRect(zones.body);
    return true;
}

int BeatRail::beatIndexAt(const QPointF &point, const QRectF &railRect, double pageTopY,
                          double pageBottomY, bool withStrip, Zone *zone) const
{
    if (zone)
        *zone = Zone::None;
    if (!m_beats)
        return -1;
    // Later cards are painted over earlier ones, so the search runs backwards.
    for (int i = int(m_beats->size()) - 1; i >= 0; --i) {
        HitZones zones;
        if (!hitZones(m_beats->at(i), railRect, pageTopY, pageBottomY, zones))
            continue;
        Zone found = Zone::None;
        if (withStrip && zones.snap.contains(point))
            found = Zone::Snap;
        else if (withStrip && zones.stretch.contains(point))
            found = Zone::Stretch;
        else if (zones.body.contains(point))
            found = Zone::Body;
        if (found != Zone::None) {
            if (zone)
                *zone = found;
            return i;
        }
    }
    return -1;
}

bool BeatRail::handleMousePress(QMouseEvent *event, const QRectF &railRect, int,
                                double documentY, double pageTopY, double pageBottomY)
{
    if (!m_beats)
        return false;
    const QPointF point = event->position();
    const bool inside = railRect.contains(point);

    if (event->button() == Qt::LeftButton) {
        Zone zone = Zone::None;
        const int index = beatIndexAt(point, railRect, pageTopY, pageBottomY, true, &zone);
        // Outside the rail only a card's strip, which reaches above a card
        // cut short by the page's top, takes the press.
        if (!inside && zone != Zone::Stretch && zone != Zone::Snap)
            return false;
        if (index < 0) {
            m_selectedBeatId = -1;
            return false;
        }
        BeatData &beat = (*m_beats)[index];
        m_selectedBeatId = beat.id;
        if (zone == Zone::Snap && hasBeatBelow(beat)) {
            snapBeatToNext(beat);
            return true;
        }
        if (zone == Zone::Body) {
            m_moving = true;
            m_movingBeatId = beat.id;
            m_moveGrabOffset = documentY - beat.manualTopY;
            return true;
        }
        m_resizing = true;
        m_resizingBeatId = beat.id;
        return true;
    }

    if (event->button() == Qt::RightButton && inside) {
        const int index = beatIndexAt(point, railRect, pageTopY, pageBottomY, false);
        const QPoint globalPos = event->globalPosition().toPoint();
        if (index >= 0)
            showBeatMenu(m_beats->at(index).id, globalPos);
        else
            showRailMenu(documentY, globalPos);
        return true;
    }
    return false;
}

bool BeatRail::handleMouseDoubleClick(QMouseEvent *event, const QRectF &railRect, int,
                                      double documentY, double pageTopY, double pageBottomY)
{
    if (!m_beats || event->button() != Qt::LeftButton || !railRect.contains(event->position()))
        return false;
    const int index = beatIndexAt(event->position(), railRect, pageTopY, pageBottomY, false);
    if (index >= 0) {
        m_selectedBeatId = m_beats->at(index).id;
        editBeat(m_selectedBeatId);
        return true;
    }
    if (!m_viewport)
        return false;
    m_viewport->requestCreateBeat(documentY, true);
    return true;
}

bool BeatRail::handleMouseMove(QMouseEvent *, const QRectF &, int, double documentY, double,
                               double)
{
    if (m_moving && !m_resizing)
        return moveDraggedBeat(documentY);
    if (m_resizing)
        return resizeDraggedBeat(documentY);
    return false;
}

bool BeatRail::handleMouseRelease(QMouseEvent *)
{
    const bool dragging = m_moving || m_resizing;
    m_moving = false;
    m_movingBeatId = -1;
    m_moveGrabOffset = 0.0;
    m_resizing = false;
    m_resizingBeatId = -1;
    return dragging;
}

// The limits come from the neighbours on the rail; the beat is looked up
// again for writing, so no pointer is kept across the neighbour queries.
bool BeatRail::moveDraggedBeat(double documentY)
{
    const BeatData *found = findAssignedBeat(m_movingBeatId);
    if (!found)
        return false;
    const int height = found->height;
    double top = documentY - m_moveGrabOffset;
    if (const BeatData *previous = previousBeat(m_movingBeatId))
        top = std::max(top, previous->manualTopY + previous->height);
    else
        top = std::max(top, 0.0);
    // The lower limit wins over the upper one.
    if (const BeatData *next = nextBeat(m_movingBeatId))
        top = std::min(top, next->manualTopY - height);

    BeatData *beat = findAssignedBeat(m_movingBeatId);
    if (beat->manualTopY != top) {
        beat->manualTopY = top;
        noteProjectChanged();
    }
    rebuildBeatTimingData();
    return true;
}

bool BeatRail::resizeDraggedBeat(double documentY)
{
    const BeatData *found = findAssignedBeat(m_resizingBeatId);
    if (!found)
        return false;
    const double top = found->manualTopY;
    double height = std::max(kMinimumHeight, documentY - top);
    if (const BeatData *next = nextBeat(m_resizingBeatId))
        height = std::min(height, next->manualTopY - top);

    BeatData *beat = findAssignedBeat(m_resizingBeatId);
    const int newHeight = wholeHeight(height);
    if (beat->height != newHeight) {
        beat->height = newHeight;
        noteProjectChanged();
    }
    rebuildBeatTimingData();
    return true;
}

bool BeatRail::hasBeatBelow(const BeatData &beat) const
{
    return std::any_of(m_beats->cbegin(), m_beats->cend(), [&beat](const BeatData &other) {
        return other.manualTopY > beat.manualTopY;
    });
}

void BeatRail::snapBeatToNext(BeatData &beat)
{
    if (!m_beats)
        return;
    // Every beat of the list counts, also one taken off the rail, which
    // keeps its last top.
    const BeatData *target = nullptr;
    for (const BeatData &other : std::as_const(*m_beats)) {
        if (other.manualTopY > beat.manualTopY
            && (!target || other.manualTopY < target->manualTopY))
            target = &other;
    }
    if (!target)
        return;
    const int height = wholeHeight(target->manualTopY - beat.manualTopY);
    if (beat.height != height) {
        beat.height = height;
        noteProjectChanged();
    }
    rebuildBeatTimingData();
    repaintView();
}
