/*
 * Draws a fixed table of text rows onto a rounded card and lets the mouse move and resize it. The
 * rows hold hand-set baseline positions; contentSize measures them with the same fonts paintEvent
 * draws with, and contentScale turns that size into the shrink factor for the current panel.
 * Presses and moves are tested by overResizeGrip and handed to the shared drag helper, and each
 * release reports the panel's geometry through geometryChanged.
 */
#include "view/keyboardhelper.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Side of the square at the lower right corner that starts a resize; it is larger than the
// 30-pixel circle painted there.
const int GripSize = 42;
// The card keeps the left margin on the right, and room for the grip below
// the last line.
const int RightMargin = 18;
const int BottomMargin = 34;

// The size is fixed at 10 points whatever the widget's font says, since the row positions in
// textRows are fixed too.
QFont regularFont(const QFont &widgetFont)
{
    QFont regular = widgetFont;
    regular.setPointSize(10);
    return regular;
}

QFont boldFont(const QFont &widgetFont)
{
    QFont bold = regularFont(widgetFont);
    bold.setWeight(QFont::Bold);
    return bold;
}

} // namespace

KeyboardHelper::KeyboardHelper(QWidget *parent) : QWidget(parent)
{
    // Delivers moves without a pressed button, which the drag helper needs to switch the cursor
    // over the grip.
    setAttribute(Qt::WA_MouseTracking);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(300, 390);
}

const QList<KeyboardHelper::TextRow> &KeyboardHelper::textRows()
{
    static const QList<TextRow> rows = {
        {18, 30, true, QStringLiteral("Ctrl+A")},
        {85, 30, false, QStringLiteral("Action")},
        {18, 54, true, QStringLiteral("Ctrl+H")},
        {85, 54, false, QStringLiteral("Scene Heading")},
        {18, 78, true, QStringLiteral("Ctrl+T")},
        {85, 78, false, QStringLiteral("Transition")},
        {18, 102, true, QStringLiteral("Ctrl+D")},
        {85, 102, false, QStringLiteral("Character -> Dialogue")},
        {18, 126, true, QStringLiteral("Ctrl+P")},
        {85, 126, false, QStringLiteral("Parenthetical")},
        {18, 162, true, QStringLiteral("Keyboard behavior in block types:")},
        {18, 194, true, QStringLiteral("Character")},
        {18, 218, false, QStringLiteral("Enter")},
        {85, 218, false, QStringLiteral("Dialogue")},
        {18, 242, false, QStringLiteral("Ctrl+P")},
        {85, 242, false, QStringLiteral("Parenthetical")},
        {18, 274, true, QStringLiteral("Scene Heading / Dialogue")},
        {18, 298, false, QStringLiteral("Enter")},
        {85, 298, false, QStringLiteral("Action")},
        {18, 330, true, QStringLiteral("Transition")},
        {18, 354, false, QStringLiteral("Enter")},
        {85, 354, false, QStringLiteral("Scene Heading")},
        {18, 390, true, QStringLiteral("Empty blocks")},
        {18, 414, false, QStringLiteral("Any empty block may be changed to another")},
        {18, 433, false, QStringLiteral("block type while preserving proper formatting.")},
    };
    return rows;
}

QSizeF KeyboardHelper::contentSize() const
{
    const QFontMetricsF regular(regularFont(font()));
    const QFontMetricsF bold(boldFont(font()));
    double right = 0.0;
    double bottom = 0.0;
    for (const TextRow &row : textRows()) {
        const QFontMetricsF &metrics = row.bold ? bold : regular;
        right = std::max(right, row.x + metrics.horizontalAdvance(row.text));
        // Row y is a baseline, so the letters' descent reaches below it. The last row at 433 with
        // a descent of 3 gives 436, and 470 with the margin.
        bottom = std::max(bottom, row.y + metrics.descent());
    }
    return QSizeF(right + RightMargin, bottom + BottomMargin);
}

// The card is drawn at full size when the panel holds it, and shrunk to fit
// otherwise, so that no text runs out of the panel onto what lies below it.
double KeyboardHelper::contentScale() const
{
    const QSizeF content = contentSize();
    // The 4 matches what paintEvent takes off the panel for the card. A 390-pixel panel leaves
    // 386, so content 470 high is drawn at about 0.82, or smaller if the width is tighter.
    const QSizeF body(width() - 4.0, height() - 4.0);
    if (content.isEmpty() || body.isEmpty())
        return 1.0;
    return std::min({1.0, body.width() / content.width(), body.height() / content.height()});
}

bool KeyboardHelper::overResizeGrip(const QPoint &point) const
{
    // In a 300x390 panel the grip covers x 258 to 299 and y 348 to 389.
    return point.x() >= width() - GripSize && point.x() <= width() - 1
        && point.y() >= height() - GripSize && point.y() <= height() - 1;
}

void KeyboardHelper::mousePressEvent(QMouseEvent *event)
{
    if (!m_dragResize.press(this, event, overResizeGrip(event->position().toPoint())))
        QWidget::mousePressEvent(event);
}

void KeyboardHelper::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragResize.move(this, event, overResizeGrip(event->position().toPoint())))
        QWidget::mouseMoveEvent(event);
}

void KeyboardHelper::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragResize.release();
    // Sent on every release, also after a plain click that changed nothing.
    Q_EMIT geometryChanged(geometry());
    QWidget::mouseReleaseEvent(event);
}

void KeyboardHelper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();

    // The shadow comes first, 3 pixels down and right, so the card painted next covers all but its
    // edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(3.5, 3.5, w - 4, h - 4), 8, 8);
    painter.setBrush(QColor(235, 235, 235));
    painter.setPen(QColor(170, 170, 170));
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 4, h - 4), 8, 8);

    const QFont regular = regularFont(font());
    const QFont bold = boldFont(font());
    painter.save();
    // The scale applies to the text alone; restore brings back panel pixels, so the grip circle
    // keeps its size.
    const double scale = contentScale();
    painter.scale(scale, scale);
    painter.setPen(QColor(25, 25, 25));
    for (const TextRow &row : textRows()) {
        painter.setFont(row.bold ? bold : regular);
        painter.drawText(QPoint(row.x, row.y), row.text);
    }
    painter.restore();

    painter.setBrush(QColor(205, 205, 205));
    painter.setPen(QColor(170, 170, 170));
    painter.drawEllipse(QRectF(w - 31, h - 31, 30, 30));
}
