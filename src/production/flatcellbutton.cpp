/*
 * Paints a button by hand: first the tint for the pressed or hovered state, then either the icon
 * or the elided text. setCellText() keeps the text as typed next to the escaped button text,
 * because painting needs one and measuring for the tool tip the other.
 */
#include "production/flatcellbutton.h"

#include "model/mnemonictext.h"
#include "production/managerwidgets.h"

#include <QPainter>
#include <QStyle>

FlatCellButton::FlatCellButton(Qt::Alignment alignment, QWidget *parent)
    : QPushButton(parent)
    , m_alignment(alignment)
{
    // Has Qt repaint the button when the pointer enters or leaves, which the tint based on
    // underMouse() relies on.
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

void FlatCellButton::setCellText(const QString &text)
{
    m_cellText = text;
    setText(MnemonicText::asTyped(text));
    updateToolTip();
}

void FlatCellButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    updateToolTip();
}

void FlatCellButton::updateToolTip()
{
    // Icon buttons keep the tool tip they were given.
    if (m_cellText.isEmpty())
        return;
    // Measures m_cellText and not text(), whose doubled ampersands would add width that is never
    // drawn. A text exactly as wide as the button does not count as cut.
    const bool cut = fontMetrics().horizontalAdvance(m_cellText) > width();
    setToolTip(cut ? ManagerWidgets::plainToolTip(m_cellText) : QString());
}
