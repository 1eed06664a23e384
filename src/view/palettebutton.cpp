#include "view/palettebutton.h"

#include <QMouseEvent>

PaletteButton::PaletteButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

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
