/*
 * Draws the text cut off with an ellipsis when the contents rectangle is too narrow for it.
 * Setting the text, a resize and a font change each end in updateToolTip(), which compares
 * shownText() with text() to tell whether anything was cut.
 */
#include "production/elidedlabel.h"

#include "production/managerwidgets.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // Elision measures and cuts the characters of text(), so markup has to count as ordinary
    // characters.
    setTextFormat(Qt::PlainText);
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    updateToolTip();
}

QString ElidedLabel::shownText() const
{
    if (wordWrap())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const
{
    if (wordWrap())
        return QLabel::minimumSizeHint();
    // Room for a letter and the ellipsis; the rest elides.
    const QFontMetrics metrics = fontMetrics();
    // A one-line QLabel asks for the width of its whole text as minimum, which would keep a layout
    // from ever making it narrow enough to elide.
    const QMargins margins = contentsMargins();
    return QSize(metrics.horizontalAdvance(QStringLiteral("W…")) + margins.left() + margins.right(),
                 QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    if (wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    // A tool tip that is neither empty nor the one stored by the last call was set from outside,
    // and it stays until someone empties it.
    if (!toolTip().isEmpty() && toolTip() != m_ownToolTip)
        return;
    m_ownToolTip = shownText() == text() ? QString() : ManagerWidgets::plainToolTip(text());
    setToolTip(m_ownToolTip);
}
