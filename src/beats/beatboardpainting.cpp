// The card board: act headers and tints, "GAP IN RAIL" slots, one card per
// beat with its time or rail-order note and warning badge, and the setup ->
// payoff arrows.
#include "beats/beatboard.h"

#include "beats/beatconnectionlanes.h"
#include "beats/beatrail.h"
#include "beats/beatwarningbadge.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>

#include <array>

namespace {

// Act tints, by act number; act 0 (unassigned beats) has none.
QColor actTint(int act)
{
    static const std::array<QColor, 7> tints = {
        QColor(),
        QColor(185, 235, 185, 55), // green
        QColor(170, 205, 255, 55), // blue
        QColor(255, 200, 205, 55), // pink
        QColor(255, 245, 175, 55), // yellow
        QColor(220, 200, 255, 55), // lavender
        QColor(255, 220, 170, 55), // peach
    };
    return act >= 0 && act < int(tints.size()) ? tints.at(act) : QColor();
}

QString actHeaderLabel(int act)
{
    static const char *const labels[] = {"ACT ONE",  "ACT TWO",  "ACT THREE",
                                         "ACT FOUR", "ACT FIVE", "ACT SIX"};
    return QString::fromLatin1(labels[act - 1]);
}

const QColor kUnassignedHeaderText(80, 80, 80);
const QColor kHeaderRule(170, 170, 170);
const QColor kMismatchText(180, 40, 40);
const QColor kDefaultCardFill(235, 235, 220);
const QColor kCardFrame(90, 90, 90);
const QColor kCardInnerFrame(190, 160, 40);
const QColor kUncolouredArrow(190, 160, 40);

constexpr int kActCount = 6;
constexpr double kTimeTextHeight = 18.0;

QFont weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

// A label on the left and a rule from its end to the board's right margin.
void drawHeader(QPainter &painter, const QString &label, double y, double boardWidth,
                const QColor &textColor)
{
    painter.setPen(textColor);
    painter.drawText(QRectF(20.0, y, boardWidth - 40.0, 24.0), Qt::AlignLeft | Qt::AlignVCenter,
                     label);
    const double advance = painter.fontMetrics().horizontalAdvance(label);
    painter.setPen(kHeaderRule);
    painter.drawLine(QPointF(20.0 + advance + 12.0, y + 12.0), QPointF(boardWidth - 20.0, y + 12.0));
}

} // namespace

void BeatBoard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const bool dark = darkStyle();
    painter.fillRect(rect(), dark ? QColor(45, 45, 45) : QColor(Qt::white));
    painter.translate(0.0, -m_scrollY);
    // Whatever lies outside the exposed part of the board would be clipped
    // away whole; skipping it keeps a long board's frame cheap.
    const QRectF exposed = QRectF(event->rect()).translated(0.0, m_scrollY);
    if (m_mode == BeatBoardMode::VisualTimeline) {
        paintVisualTimeline(painter, exposed);
        return;
    }
    if (!m_beats || m_beats->isEmpty())
        return;

    const BoardLayout layout = calculateBoardLayout();
    if (m_separateBeatsByAct)
        paintHeaders(painter, layout, dark);
    if (m_showActColors)
        paintActTints(painter, layout);
    paintGapSlots(painter, layout, dark);
    for (int i = 0; i < m_beats->size(); ++i) {
        const auto card = layout.cardRects.constFind(m_beats->at(i).id);
        if (card == layout.cardRects.cend())
            continue;
        if (card->adjusted(0.0, -kTimeTextHeight, 0.0, 0.0).intersects(exposed))
            paintCard(painter, i, *card, dark);
    }
    paintConnections(painter, layout);
}

void BeatBoard::paintHeaders(QPainter &painter, const BoardLayout &layout, bool dark) const
{
    painter.save();
    QFont font = weighted(painter.font(), QFont::Bold);
    font.setPointSize(11);
    painter.setFont(font);
    const QColor actText = dark ? QColor(235, 232, 223) : QColor(80, 80, 80);
    for (int act = 1; act <= kActCount; ++act) {
        const auto header = layout.actHeaderY.constFind(act);
        if (header != layout.actHeaderY.cend())
            drawHeader(painter, actHeaderLabel(act), *header, width(), actText);
    }
    if (layout.unassignedHeaderY >= 0.0)
        drawHeader(painter, QStringLiteral("UNASSIGNED BEATS"), layout.unassignedHeaderY, width(),
                   kUnassignedHeaderText);
    painter.restore();
}

void BeatBoard::paintActTints(QPainter &painter, const BoardLayout &layout) const
{
    if (m_separateBeatsByAct) {
        // Each act's band runs from its header to the next act's header,
        // or to the unassigned header, or to the last card's bottom.
        for (int act = 1; act <= kActCount; ++act) {
            const auto header = layout.actHeaderY.constFind(act);
            if (header == layout.actHeaderY.cend())
                continue;
            double end = layout.contentHeight - BoardLayout::bottomMargin;
            for (int next = act + 1; next <= kActCount; ++next) {
                const auto nextHeader = layout.actHeaderY.constFind(next);
                if (nextHeader != layout.actHeaderY.cend()) {
                    end = *nextHeader;
                    break;
                }
            }
            if (layout.unassignedHeaderY >= 0.0 && layout.unassignedHeaderY < end)
                end = layout.unassignedHeaderY;
            painter.fillRect(QRectF(0.0, *header, width(), end - *header), actTint(act));
        }
        return;
    }
    for (const BeatData &beat : std::as_const(*m_beats)) {
        const int act = layout.beatAct.value(beat.id);
        const auto card = layout.cardRects.constFind(beat.id);
        if (act > 0 && card != layout.cardRects.cend())
            painter.fillRect(card->adjusted(-10.0, -10.0, 10.0, 10.0), actTint(act));
    }
}

void BeatBoard::paintGapSlots(QPainter &painter, const BoardLayout &layout, bool dark) const
{
    for (const QRectF &slot : layout.gapRects) {
        painter.save();
        painter.fillRect(slot, dark ? QColor(70, 70, 70) : QColor(225, 225, 225));
        painter.setPen(QPen(dark ? QColor(150, 150, 150) : QColor(130, 130, 130), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(slot);
        painter.setFont(weighted(painter.font(), QFont::Bold));
        painter.setPen(dark ? QColor(210, 210, 210) : QColor(100, 100, 100));
        painter.drawText(slot, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("GAP IN RAIL"));
        painter.restore();
    }
}

void BeatBoard::paintCard(QPainter &painter, int index, const QRectF &card, bool dark) const
{
    const BeatData &beat = m_beats->at(index);
    const QRectF above(card.x(), card.y() - kTimeTextHeight, card.width(), 16.0);
    painter.save();
    if (railOrderMatchesBoard(index)) {
        const QString time = m_beatRail && m_beatRail->showingTimes()
                                 ? m_beatRail->beatTimeText(beat.id)
                                 : QString();
        if (!time.isEmpty()) {
            painter.setPen(dark ? QColor(235, 232, 223) : QColor(90, 90, 90));
            painter.drawText(above, Qt::AlignHCenter | Qt::AlignVCenter, time);
        }
    } else {
        painter.setFont(weighted(painter.font(), QFont::Bold));
        painter.setPen(kMismatchText);
        painter.drawText(above, Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("Rail Order Mismatch"));
    }
    painter.restore();

    painter.fillRect(card, beat.color.isValid() ? beat.color : kDefaultCardFill);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCardFrame, beat.assigned ? 2 : 1));
    painter.drawRect(card);
    painter.setPen(QPen(kCardInnerFrame, 1));
    painter.drawRect(card.adjusted(4.0, 4.0, -4.0, -4.0));

    const QRectF text = card.adjusted(12.0, 12.0, -12.0, -12.0);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.save();
    painter.setClipRect(text);
    painter.setPen(Qt::black);
    const QFont font = painter.font();
    painter.setFont(weighted(font, QFont::Bold));
    painter.drawText(QRectF(text.x(), text.y(), text.width(), 40.0), flags, beat.title);
    painter.setFont(weighted(font, QFont::Normal));
    painter.drawText(QRectF(text.x(), text.y() + 48.0, text.width(), text.height() - 48.0), flags,
                     beat.description);
    painter.restore();

    if (m_beatRail && m_beatRail->beatHasWarning(beat.id))
        paintBeatWarningBadge(painter, card.right(), card.y());
}

void BeatBoard::paintConnections(QPainter &painter, const BoardLayout &layout) const
{
    if (m_showAllSetupConnections) {
        QList<VisibleConnection> connections =
            BeatConnectionLanes::collect(*m_beats, layout.cardRects);
        BeatConnectionLanes::assignLanes(connections);
        for (const VisibleConnection &connection : std::as_const(connections))
            drawSetupConnection(painter, *connection.setup, *connection.payoff, layout.cardRects,
                                connection.heightFraction());
        return;
    }
    if (m_selectedSetupBeatId < 0)
        return;
    const int setupIndex = beatIndexById(m_selectedSetupBeatId);
    if (setupIndex < 0)
        return;
    const BeatData &setup = m_beats->at(setupIndex);
    const int payoffIndex = beatIndexById(setup.payoffBeatId);
    if (setup.isSetup && payoffIndex >= 0 && layout.cardRects.contains(setup.payoffBeatId))
        drawSetupConnection(painter, setup, m_beats->at(payoffIndex), layout.cardRects, 0.5);
}

// From the setup card's right edge to the payoff card's left edge, whatever
// their places, in a gradient of the two cards' colours.
void BeatBoard::drawSetupConnection(QPainter &painter, const BeatData &setup,
                                    const BeatData &payoff, const QHash<int, QRectF> &cardRects,
                                    double fraction) const
{
    const auto setupCard = cardRects.constFind(setup.id);
    const auto payoffCard = cardRects.constFind(payoff.id);
    if (setupCard == cardRects.cend() || payoffCard == cardRects.cend())
        return;
    const QPointF start(setupCard->right(), setupCard->y() + setupCard->height() * fraction);
    const QPointF end(payoffCard->x(), payoffCard->y() + payoffCard->height() * fraction);
    const auto arrowColor = [](const BeatData &beat) {
        return (beat.color.isValid() ? beat.color : kUncolouredArrow).darker(160);
    };
    const QColor setupColor = arrowColor(setup);
    const QColor payoffColor = arrowColor(payoff);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0.0, setupColor);
    gradient.setColorAt(1.0, payoffColor);
    painter.setPen(QPen(QBrush(gradient), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(start, end);

    const QPointF line = end - start;
    const double length = std::hypot(line.x(), line.y());
    if (length > 0.0) {
        const QPointF direction = line / length;
        const QPointF base = end - 14.0 * direction;
        const QPointF normal = QPointF(-direction.y(), direction.x()) * 6.0;
        painter.setPen(QPen(payoffColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(payoffColor);
        painter.drawPolygon(QPolygonF({end, base + normal, base - normal}), Qt::OddEvenFill);
    }
    painter.restore();
}
