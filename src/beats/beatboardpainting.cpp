// The card board: act headers and tints, "GAP IN RAIL" slots, one card per
// beat with its time or rail-order note and warning badge, and the setup ->
// payoff arrows.
#include "beats/beatboard.h"

#include "beats/beatcardtext.h"
#include "beats/beatconnectionlanes.h"
#include "beats/beatconnectionroute.h"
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

const QColor kHeaderRule(170, 170, 170);
const QColor kMismatchText(180, 40, 40);
// On the dark board the labels above the cards stand on the dark grey and
// the act tints over it: pale enough to read there.
const QColor kDarkMismatchText(255, 200, 200);
const QColor kDarkHeaderText(235, 232, 223);
const QColor kDefaultCardFill(235, 235, 220);
const QColor kCardFrame(90, 90, 90);
const QColor kCardInnerFrame(190, 160, 40);
const QColor kUncolouredArrow(190, 160, 40);

constexpr int kActCount = 6;
constexpr double kTimeTextHeight = 18.0;
// The smallest size a label above a card shrinks to before it is shortened.
constexpr double kSmallestLabelPoints = 7.0;

QFont weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

// A label over the first column and a rule from its end to the board's
// right margin.
void drawHeader(QPainter &painter, const QString &label, double left, double y,
                double boardWidth, const QColor &textColor)
{
    painter.setPen(textColor);
    painter.drawText(QRectF(left, y, boardWidth - left - 20.0, 24.0),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
    const double advance = painter.fontMetrics().horizontalAdvance(label);
    painter.setPen(kHeaderRule);
    painter.drawLine(QPointF(left + advance + 12.0, y + 12.0), QPointF(boardWidth - 20.0, y + 12.0));
}

// The font a label is drawn in to fit `room`: smaller type, down to the
// smallest size; whether it fits at that.
bool shrinkToFit(QFont &font, const QString &text, double room, QPaintDevice *device)
{
    while (font.pointSizeF() > kSmallestLabelPoints
           && QFontMetricsF(font, device).horizontalAdvance(text) > room)
        font.setPointSizeF(std::max(kSmallestLabelPoints, font.pointSizeF() - 0.5));
    return QFontMetricsF(font, device).horizontalAdvance(text) <= room;
}

// A label in as much of a card's width as it has: smaller type first, then
// its short form when it has one, then shortened with "…".
void drawCardLabel(QPainter &painter, const QRectF &rect, const QString &text,
                   const QString &shortText = QString())
{
    // A pixel clear on either side, so no letter is cut at the edge.
    const double room = rect.width() - 2.0;
    QFont font = painter.font();
    QString shown = text;
    if (!shrinkToFit(font, text, room, painter.device()) && !shortText.isEmpty()) {
        font = painter.font();
        shown = shortText;
        shrinkToFit(font, shown, room, painter.device());
    }
    painter.setFont(font);
    shown = QFontMetricsF(font, painter.device()).elidedText(shown, Qt::ElideRight, room);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, shown);
}

} // namespace

void BeatBoard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const bool dark = darkStyle();
    painter.fillRect(rect(), dark ? QColor(45, 45, 45) : QColor(Qt::white));
    painter.translate(-cardScrollX(), -m_scrollY);
    // Whatever lies outside the exposed part of the board would be clipped
    // away whole; skipping it keeps a long board's frame cheap.
    const QRectF exposed = QRectF(event->rect()).translated(cardScrollX(), m_scrollY);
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
    const QColor text = dark ? kDarkHeaderText : QColor(80, 80, 80);
    const double boardWidth = paintedWidth(layout);
    for (int act = 1; act <= kActCount; ++act) {
        const auto header = layout.actHeaderY.constFind(act);
        if (header != layout.actHeaderY.cend())
            drawHeader(painter, actHeaderLabel(act), layout.gridLeft, *header, boardWidth, text);
    }
    if (layout.unassignedHeaderY >= 0.0)
        drawHeader(painter, QStringLiteral("UNASSIGNED BEATS"), layout.gridLeft,
                   layout.unassignedHeaderY, boardWidth, text);
    painter.restore();
}

// The board's width, or the grid's with its margins when that is wider.
double BeatBoard::paintedWidth(const BoardLayout &layout) const
{
    return std::max(double(width()), layout.contentWidth);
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
            painter.fillRect(QRectF(0.0, *header, paintedWidth(layout), end - *header),
                             actTint(act));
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
        drawCardLabel(painter, slot.adjusted(4.0, 0.0, -4.0, 0.0), QStringLiteral("GAP IN RAIL"));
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
            painter.setPen(dark ? kDarkHeaderText : QColor(90, 90, 90));
            // On a narrow card the end of the range, where the story has
            // got to, is what counts.
            drawCardLabel(painter, above, time,
                          QStringLiteral("- ") + time.section(QStringLiteral(" - "), -1));
        }
    } else {
        painter.setFont(weighted(painter.font(), QFont::Bold));
        painter.setPen(dark ? kDarkMismatchText : kMismatchText);
        drawCardLabel(painter, above, QStringLiteral("Rail Order Mismatch"),
                      QStringLiteral("Mismatch"));
    }
    painter.restore();

    painter.fillRect(card, beat.color.isValid() ? beat.color : kDefaultCardFill);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCardFrame, beat.assigned ? 2 : 1));
    painter.drawRect(card);
    painter.setPen(QPen(kCardInnerFrame, 1));
    painter.drawRect(card.adjusted(4.0, 4.0, -4.0, -4.0));

    // Title and description in whole lines inside the inner frame, clear of
    // the warning badge.
    const bool warning = m_beatRail && m_beatRail->beatHasWarning(beat.id);
    BeatCardText::Request text;
    text.title = {beat.title, weighted(painter.font(), QFont::Bold)};
    text.description = {beat.description, weighted(painter.font(), QFont::Normal)};
    text.area = card.adjusted(12.0, 12.0, -12.0, -12.0);
    text.keepClear = warning ? beatWarningBadgeRect(card.right(), card.y()) : QRectF();
    text.device = painter.device();
    BeatCardText::draw(painter, BeatCardText::fit(text), text, Qt::black, Qt::black);

    if (warning)
        paintBeatWarningBadge(painter, card.right(), card.y());
}

void BeatBoard::paintConnections(QPainter &painter, const BoardLayout &layout) const
{
    if (m_showAllSetupConnections) {
        QList<VisibleConnection> connections =
            BeatConnectionLanes::collect(*m_beats, layout.cardRects);
        BeatConnectionLanes::assignLanes(connections);
        for (const VisibleConnection &connection : std::as_const(connections))
            drawSetupConnection(painter, *connection.setup, *connection.payoff, layout,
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
        drawSetupConnection(painter, setup, m_beats->at(payoffIndex), layout, 0.5);
}

// From the setup card's right edge to the payoff card's left edge, through
// the gaps between the cards, in a gradient of the two cards' colours.
void BeatBoard::drawSetupConnection(QPainter &painter, const BeatData &setup,
                                    const BeatData &payoff, const BoardLayout &layout,
                                    double fraction) const
{
    const auto setupCard = layout.cardRects.constFind(setup.id);
    const auto payoffCard = layout.cardRects.constFind(payoff.id);
    if (setupCard == layout.cardRects.cend() || payoffCard == layout.cardRects.cend())
        return;
    const QPolygonF route =
        BeatConnectionRoute::route(*setupCard, *payoffCard, layout.gridLeft, fraction);
    const QPointF start = route.first();
    const QPointF end = route.last();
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
    painter.drawPolyline(route);

    // The head points along the last stretch, into the payoff card.
    const QPointF line = end - route.at(route.size() - 2);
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
