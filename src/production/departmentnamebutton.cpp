/*
 * Draws the department's name itself instead of leaving it to the style, cutting it to the current
 * width and underlining it on hover. shownName() is the one place that cuts the name, so painting
 * and tool tip agree on whether it fits.
 */
#include "production/departmentnamebutton.h"

#include "model/mnemonictext.h"
#include "model/readablecolor.h"
#include "production/managerwidgets.h"

#include <QPainter>

DepartmentNameButton::DepartmentNameButton(const ProductionData::Department &department,
                                           int pointSize, QWidget *parent)
    : QPushButton(MnemonicText::asTyped(department.name), parent)
    , m_name(department.name)
    , m_color(department.color)
{
    setFlat(true);
    // Makes Qt repaint when the pointer enters or leaves; without it the underline set in
    // paintEvent() could lag behind.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    ManagerWidgets::makeBold(this, pointSize);
}

QColor DepartmentNameButton::textColor() const
{
    return ReadableColor::forText(m_color, palette().color(QPalette::Window));
}

QString DepartmentNameButton::shownName() const
{
    return fontMetrics().elidedText(m_name, Qt::ElideRight, width());
}

QSize DepartmentNameButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Measured on the whole name, so at this width nothing is cut.
    return QSize(metrics.horizontalAdvance(m_name) + 1, metrics.height());
}

QSize DepartmentNameButton::minimumSizeHint() const
{
    // Room for a letter and the ellipsis; the rest elides.
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(QStringLiteral("W…")), metrics.height());
}

void DepartmentNameButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont shownFont = font();
    shownFont.setUnderline(underMouse());
    painter.setFont(shownFont);
    painter.setPen(textColor());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownName());
}

void DepartmentNameButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    updateToolTip();
}

void DepartmentNameButton::updateToolTip()
{
    // An empty tool tip shows nothing, so only a cut name gets one. Runs at each resize, because
    // the width decides.
    setToolTip(shownName() == m_name ? QString() : ManagerWidgets::plainToolTip(m_name));
}
