// The mouse on the beat board (middle-button auto-scroll, wheel, selecting
// a setup, timeline hover, double click), its context menus and the beat
// commands they run. Cards are not dragged: the board order changes only
// through "Move Beat" and the main window's auto sort.
#include "beats/beatboard.h"

#include "beats/beatdeletion.h"
#include "beats/beateditor.h"
#include "beats/beatrail.h"
#include "beats/beattimecontrolsdialog.h"
#include "beats/movebeatdialog.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

namespace {

// The pointer may sit this far from where the middle button went down
// before the board starts scrolling.
constexpr int kAutoScrollDeadZone = 12;

} // namespace

void BeatBoard::mousePressEvent(QMouseEvent *event)
{
    if (m_autoScrolling) {
        stopAutoScroll();
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        m_autoScrolling = true;
        m_autoScrollOrigin = event->position().toPoint();
        m_autoScrollPosition = m_autoScrollOrigin;
        m_autoScrollTimer->start();
        setCursor(Qt::SizeVerCursor);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // The card layout is tested in both modes, as the board always has.
        const int index = beatAtPosition(event->position().toPoint());
        if (index >= 0) {
            const BeatData &beat = m_beats->at(index);
            m_selectedSetupBeatId = beat.isSetup ? beat.id : -1;
            update();
        }
    }
    QWidget::mousePressEvent(event);
}

void BeatBoard::stopAutoScroll()
{
    m_autoScrolling = false;
    m_autoScrollTimer->stop();
    unsetCursor();
}

void BeatBoard::autoScrollTick()
{
    if (!m_autoScrolling || !m_scrollBar)
        return;
    const int distance = m_autoScrollPosition.y() - m_autoScrollOrigin.y();
    if (std::abs(distance) <= kAutoScrollDeadZone)
        return;
    // The scroll bar clamps to its range; the page view hands the new value
    // back as the board's scroll offset.
    m_scrollBar->setValue(m_scrollBar->value() + int(std::lround(distance * 0.125)));
}

void BeatBoard::mouseMoveEvent(QMouseEvent *event)
{
    if (m_autoScrolling) {
        m_autoScrollPosition = event->position().toPoint();
        event->accept();
        return;
    }
    if (m_mode == BeatBoardMode::Cards) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int beatId = timelineBeatAt(event->position());
    if (beatId >= 0) {
        if (beatId != m_hoveredTimelineBeatId) {
            m_hoveredTimelineBeatId = beatId;
            setCursor(Qt::PointingHandCursor);
            update();
        }
    } else if (m_hoveredTimelineBeatId >= 0) {
        m_hoveredTimelineBeatId = -1;
        unsetCursor();
        update();
    }
    event->accept();
}

void BeatBoard::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollBar) {
        event->ignore();
        return;
    }
    m_scrollBar->setValue(m_scrollBar->value() - event->angleDelta().y() / 4);
    event->accept();
}

void BeatBoard::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_mode == BeatBoardMode::VisualTimeline) {
        const int beatId = timelineBeatAt(event->position());
        if (beatId >= 0)
            editBeat(beatId);
        return;
    }
    const int index = beatAtPosition(event->position().toPoint());
    if (index >= 0)
        editBeat(m_beats->at(index).id);
    else
        Q_EMIT createBeatRequested(-1.0, false);
}

void BeatBoard::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_mode == BeatBoardMode::VisualTimeline) {
        const int beatId = timelineBeatAt(event->pos());
        if (beatId >= 0)
            editBeat(beatId);
        return;
    }
    const int index = beatAtPosition(event->pos());
    if (index >= 0)
        showCardMenu(m_beats->at(index).id, event->globalPos());
    else
        showEmptySpaceMenu(event->globalPos());
}

void BeatBoard::showEmptySpaceMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    QAction *create = menu.addAction(tr("Create Beat"));
    menu.addSeparator();
    QAction *timeControls = menu.addAction(tr("Time Controls..."));
    menu.addSeparator();
    menu.addAction(tr("Cancel"));
    QAction *chosen = menu.exec(globalPos);
    if (chosen == create)
        Q_EMIT createBeatRequested(-1.0, false);
    else if (chosen == timeControls)
        showTimeControls();
}

// Beats on the rail are deleted there, not here.
void BeatBoard::showCardMenu(int beatId, const QPoint &globalPos)
{
    const int index = beatIndexById(beatId);
    if (index < 0)
        return;
    QMenu menu(this);
    QAction *edit = menu.addAction(tr("Edit Beat"));
    QAction *move = menu.addAction(tr("Move Beat"));
    QAction *remove = nullptr;
    if (!m_beats->at(index).assigned) {
        menu.addSeparator();
        remove = menu.addAction(tr("Delete Beat"));
    }
    menu.addSeparator();
    menu.addAction(tr("Cancel"));
    QAction *chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    if (chosen == edit)
        editBeat(beatId);
    else if (chosen == move)
        showMoveBeatDialog(beatId);
    else if (chosen == remove)
        deleteBeat(beatId);
}

// The editor's result replaces everything but the beat's identity and its
// place on the rail. The rail's timing is not rebuilt here, so a changed
// time adjustment shows after its next rebuild.
void BeatBoard::editBeat(int beatId)
{
    if (!m_beats
        || !BeatEditor::editInList(*m_beats, beatId, BeatEditor::KeptFields::RailPlaceAndAssignment))
        return;
    announceContentHeight();
    Q_EMIT projectChanged();
}

void BeatBoard::showTimeControls()
{
    if (!m_beatRail)
        return;
    BeatTimeControlsDialog dialog(*m_beatRail, this);
    connect(&dialog, &BeatTimeControlsDialog::timesChanged, this, [this] { update(); });
    connect(&dialog, &BeatTimeControlsDialog::secondsPerPageChanged, this, [this] {
        relayout();
        update();
        Q_EMIT projectChanged();
    });
    dialog.exec();
}

// Only the list order changes: an assigned beat moved out of rail order
// shows "Rail Order Mismatch".
void BeatBoard::showMoveBeatDialog(int beatId)
{
    if (beatIndexById(beatId) < 0)
        return;
    MoveBeatDialog dialog(*m_beats, beatId, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int before = dialog.beforeTargetId();
    const int after = dialog.afterTargetId();
    if (before < 0 && after < 0)
        return;
    const bool moved =
        MoveBeatDialog::moveBeat(*m_beats, beatId, before >= 0 ? before : after, before < 0);
    announceContentHeight();
    if (moved)
        Q_EMIT projectChanged();
}

// For beats off the rail, after the rail's question; setups that paid off
// in the deleted beat become plain beats.
void BeatBoard::deleteBeat(int beatId)
{
    const int asked = beatIndexById(beatId);
    if (asked < 0 || m_beats->at(asked).assigned || !BeatDeletion::confirm(this))
        return;
    // Looked up again: the list may have changed while the question was open.
    const int index = beatIndexById(beatId);
    if (index < 0 || m_beats->at(index).assigned)
        return;
    for (BeatData &beat : *m_beats) {
        if (beat.payoffBeatId == beatId) {
            beat.isSetup = false;
            beat.payoffBeatId = -1;
        }
    }
    m_beats->removeAt(beatIndexById(beatId));
    if (m_selectedSetupBeatId == beatId)
        m_selectedSetupBeatId = -1;
    announceContentHeight();
    Q_EMIT projectChanged();
}
