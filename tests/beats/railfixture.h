#pragma once

#include "beats/beatrail.h"
#include "view/modalanswers.h"
#include "view/viewfixture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSettings>

// Rail settings written by one test must not reach the next one's rail.
inline void clearStoredSettings()
{
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
}

// A page view wide enough to show the beat rail, a script of several pages
// and a beat list of the test's own on the rail. Points are given in
// document y and turned into view pixels the way the page view maps them.
struct RailFixture : ViewFixture
{
    explicit RailFixture(int actionBlocks = 20)
        : ViewFixture(QSize(1200, 900))
    {
        ScriptFixture script;
        script.heading();
        for (int i = 0; i < actionBlocks; ++i)
            script.action(8);
        load(script);
        rail().setBeats(&beats);
        view->setBeatRailVisible(true);
    }

    BeatRail &rail() const { return view->beatRail(); }
    double pageHeight() const { return band().height(); }

    static BeatData beat(int id, double top, int height, bool assigned = true)
    {
        BeatData data;
        data.id = id;
        data.manualTopY = top;
        data.height = height;
        data.assigned = assigned;
        data.title = QStringLiteral("Beat %1").arg(id);
        return data;
    }

    const BeatData *find(int id) const
    {
        for (const BeatData &data : beats) {
            if (data.id == id)
                return &data;
        }
        return nullptr;
    }

    QRectF railRect(double documentY) const
    {
        const double eh = pageHeight();
        return view->beatRailViewportRectForPage(int(documentY / eh));
    }
    double viewY(double documentY) const { return view->documentToViewport({0.0, documentY}).y(); }

    // A card body's middle, its stretch zone and its snap zone at document y;
    // the strip zones are meant for y within the card's last 24 pixels.
    QPointF bodyPoint(double documentY) const
    {
        const QRectF r = railRect(documentY);
        return {r.x() + 0.55 * r.width(), viewY(documentY)};
    }
    QPointF stretchPoint(double documentY) const
    {
        const QRectF r = railRect(documentY);
        return {r.x() + 0.4 * r.width(), viewY(documentY)};
    }
    QPointF snapPoint(double documentY) const
    {
        const QRectF r = railRect(documentY);
        return {r.x() + 0.9 * r.width(), viewY(documentY)};
    }
    // On the rail but left of every card.
    QPointF emptyRailPoint(double documentY) const
    {
        const QRectF r = railRect(documentY);
        return {r.x() + 0.05 * r.width(), viewY(documentY)};
    }

    void send(QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
              Qt::MouseButtons buttons) const
    {
        QMouseEvent event(type, pos, view->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    void press(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton) const
    {
        send(QEvent::MouseButtonPress, pos, button, button);
    }
    void moveHeld(const QPointF &pos) const
    {
        send(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
    }
    void release(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton) const
    {
        send(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
    void drag(const QPointF &from, const QPointF &to) const
    {
        press(from);
        moveHeld(to);
        release(to);
    }
    void doubleClick(const QPointF &pos) const { ModalAnswers::doubleClick(view, pos.toPoint()); }

    QList<BeatData> beats;
};
