#include "production/flatcellbutton.h"

#include <QPainter>
#include <QStyle>

FlatCellButton::FlatCellButton(Qt::Alignment alignment, QWidget *parent)
    : QPushButton(parent)
    , m_alignment(alignment)
{
    setAttribute(Qt::WA_Hover);
    setFlat(true);
}

void FlatCellButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isDown())
        painter.fillRect(rect(), QColor(0, 0, 0, 20));
    else if (underMouse())
        painter.fillRect(rect(), QColor(0, 0, 0, 12));
    if (!icon().isNull()) {
        const QRect target =
            QStyle::alignedRect(layoutDirection(), m_alignment, iconSize(), rect());
        icon().paint(&painter, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        return;
    }
    // The text holds "&&" for each "&" the user typed (as on every button);
    // drawn with the mnemonic rule it reads as typed.
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width(), Qt::TextShowMnemonic));
}
