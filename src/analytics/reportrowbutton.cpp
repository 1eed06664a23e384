/*
 * Makes a push button whose height follows its width, in two modes: it wraps and paints one text
 * itself, or a layout of labels gives its size and content. Size queries try the wrapped text,
 * then the layout, then QPushButton's own answer. Measuring and painting share one set of text
 * lines, built on demand and emptied when the text, font or style changes, so the height asked for
 * fits what is drawn.
 */
#include "analytics/reportrowbutton.h"

#include "analytics/reportwidgets.h"
#include "model/mnemonictext.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

ReportRowButton::ReportRowButton(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}


bool ReportRowButton::hasHeightForWidth() const
{
    return m_wrapped || (layout() && layout()->hasHeightForWidth());
}

int ReportRowButton::heightForWidth(int width) const
{
    if (m_wrapped) {
        // At a width of 200 with margins of 8 left and right, the text is measured at 184 pixels.
        // The vertical margins are then added back, and a larger minimum height set on the button
        // still wins.
        const int text = textHeight(width - m_margins.left() - m_margins.right());
        return std::max(m_margins.top() + m_margins.bottom() + text, minimumHeight());
    }
    return layout() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
}

QSize ReportRowButton::sizeHint() const
{
    if (m_wrapped) {
        const int width = naturalTextWidth() + m_margins.left() + m_margins.right();
        return QSize(width, heightForWidth(width));
    }
    return layout() ? layout()->totalSizeHint() : QPushButton::sizeHint();
}

// The height comes from heightForWidth: a wrapped label's own minimum is
// the height of its narrowest wrapping, far more than it needs. A wrapped
// text may be made as narrow as a few characters.
QSize ReportRowButton::minimumSizeHint() const
{
    if (m_wrapped) {
        // A short text lowers the floor: with an average character of 7 pixels it is 28, but a
        // text 15 pixels wide asks only for 15.
        const int few = std::min(naturalTextWidth(), 4 * fontMetrics().averageCharWidth());
        return QSize(few + m_margins.left() + m_margins.right(), 0);
    }
    if (!layout())
        return QPushButton::minimumSizeHint();
    return QSize(layout()->totalMinimumSize().width(), 0);
}

// Call this once per button: setLayout takes ownership of the layout and does not replace one
// already installed.
void ReportRowButton::setContentLayout(QLayout *layout)
{
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(layout);
}

// Labels of 18 and 31 pixels give 37; an empty list, or labels of at most 24 pixels, give 30.
int ReportRowButton::pageColumnWidth(const QStringList &labels, const QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    int widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Room for the border and a gap before it.
    return std::max(30, widest + 6);
}

ReportRowButton *ReportRowButton::pageRow(const QString &page, const QString &text, const QString &pageBorder,
                                          const QMargins &margins, int pageWidth, QWidget *parent)
{
    auto *row = new ReportRowButton(parent);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(margins);
    layout->setSpacing(6);
    row->setContentLayout(layout);
    QLabel *pageLabel = ReportWidgets::plainLabel(page, row);
    pageLabel->setFixedWidth(pageWidth);
    if (!pageBorder.isEmpty())
        pageLabel->setStyleSheet(QStringLiteral("border-right: 1px solid %1;").arg(pageBorder));
    layout->addWidget(pageLabel);
    // Only the text stretches, so rows given the same page width and margins keep their columns
    // aligned.
    layout->addWidget(ReportWidgets::wrappedLabel(text, row), 1);
    return row;
}

void ReportRowButton::setWrappedText(const QString &text, const QMargins &margins)
{
    // The base class gets the escaped copy; measuring and painting use the raw text, where an
    // ampersand is an ordinary character.
    setText(MnemonicText::asTyped(text));
    m_wrapped = true;
    m_wrappedText = text;
    m_margins = margins;
    // The old lines go first, because updateGeometry makes the parent layout ask for sizes again.
    // The repaint is needed even when the size stays the same.
    forgetTextLayout();
    updateGeometry();
    update();
}

void ReportRowButton::setHoverUnderline(bool underline)
{
    m_hoverUnderline = underline;
    // Hover repaints the button as the mouse enters or leaves. It is not switched off here, since
    // card colours rely on it too.
    setAttribute(Qt::WA_Hover, underline || testAttribute(Qt::WA_Hover));
}

void ReportRowButton::setCardColors(const QColor &fill, const QColor &border)
{
    m_card = true;
    m_cardFill = fill.isValid() ? fill : QColor(0, 0, 0);
    // Derived from the stored fill, where black has already replaced an invalid colour. The factor
    // 135 divides the brightness by 1.35, so 200 becomes about 148.
    m_cardBorder = border.isValid() ? border : m_cardFill.darker(135);
    setAttribute(Qt::WA_Hover);
    update();
}

void ReportRowButton::paintCard(QPainter &painter) const
{
    // Pressed is tested before hovered, because a button held down is usually under the mouse as
    // well.
    QColor fill = m_cardFill;
    if (isDown())
        fill = fill.darker(110);
    else if (underMouse())
        fill = fill.lighter(104);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : m_cardBorder, 1));
    painter.setBrush(fill);
    // Half a pixel inwards centres the one-pixel frame on whole pixels; on the edge itself it
    // would be blurred and partly clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
    // Set after restore, which would undo it, and left for the text drawn next. It depends on the
    // base fill, so the text does not change colour on hover or press.
    painter.setPen(ReportWidgets::needsLightText(m_cardFill) ? QColor(Qt::white)
                                                             : palette().color(QPalette::ButtonText));
}

void ReportRowButton::forgetTextLayout()
{
    m_textLines = WrappedTextLines();
}

const WrappedTextLines &ReportRowButton::textLines() const
{
    // Building on first use means that several changes in a row cost one measurement.
    if (m_textLines.isEmpty())
        m_textLines = WrappedTextLines(m_wrappedText, font());
    return m_textLines;
}

int ReportRowButton::textHeight(int textWidth) const
{
    // Rounded up so the last line is not cut: 40.2 becomes 41. The width is at least 1, as the
    // button may be narrower than its margins.
    return int(std::ceil(textLines().height(std::max(1, textWidth))));
}

int ReportRowButton::naturalTextWidth() const
{
    // The extra pixel leaves slack against rounding, so the text need not break at its own natural
    // width: 120.3 gives 122.
    return int(std::ceil(textLines().naturalWidth())) + 1;
}

int ReportRowButton::wrappedTextWidth() const
{
    return width() - m_margins.left() - m_margins.right();
}

QStringList ReportRowButton::wrappedLines() const
{
    QStringList lines;
    if (!m_wrapped)
        return lines;
    const WrappedTextLines &text = textLines();
    for (const WrappedTextLines::Line &line : text.lines(std::max(1, wrappedTextWidth())))
        lines.append(text.lineText(line));
    return lines;
}

void ReportRowButton::changeEvent(QEvent *event)
{
    // A style sheet or a theme may bring another font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetTextLayout();
    // The base class comes last, so a size query it sets off measures with the new font.
    QPushButton::changeEvent(event);
}

// The button paints its frame and fill; the wrapped text, or the labels of
// the content layout, go on top.
void ReportRowButton::paintEvent(QPaintEvent *event)
{
    // This comes before the card test, so card colours show only with a wrapped text or a content
    // layout.
    if (!m_wrapped && !layout()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    if (m_card) {
        paintCard(painter);
    } else {
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style would otherwise draw the button's own text beneath the wrapped one.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    }
    // The labels of a content layout are child widgets and paint themselves.
    if (!m_wrapped)
        return;
    const QRect inside = rect().marginsRemoved(m_margins);
    QFont shown = font();
    // The underline is added only for drawing, so the same measured lines serve both states.
    if (m_hoverUnderline && underMouse())
        shown.setUnderline(true);
    textLines().draw(&painter, inside.topLeft(), std::max(1, inside.width()), shown);
}
