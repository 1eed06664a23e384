#include "view/palettebutton.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

PaletteButton::PaletteButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

// The width the style leaves for the label inside the border and padding.
int PaletteButton::textRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
}

QString PaletteButton::shownText() const
{
    const QString whole = text();
    const QFontMetrics metrics = fontMetrics();
    const int room = textRoom();
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    return metrics.elidedText(whole, Qt::ElideRight, room);
}

bool PaletteButton::event(QEvent *event)
{
    // The whole name as the tool tip, only while the button cuts it.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (isTextElided())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QPushButton::event(event);
}

void PaletteButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

void PaletteButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        Q_EMIT rightClicked(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

void PaletteButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handling treats the second press as a press, so the release
    // that follows still clicks.
    QWidget::mouseDoubleClickEvent(event);
    Q_EMIT doubleClicked();
}
