#include "analytics/reportrowbutton.h"

#include "analytics/reportwidgets.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QStyleOptionButton>
#include <QStylePainter>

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
    return layout() && layout()->hasHeightForWidth();
}

int ReportRowButton::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
}

QSize ReportRowButton::sizeHint() const
{
    return layout() ? layout()->totalSizeHint() : QPushButton::sizeHint();
}

// The height comes from heightForWidth: a wrapped label's own minimum is
// the height of its narrowest wrapping, far more than it needs.
QSize ReportRowButton::minimumSizeHint() const
{
    if (!layout())
        return QPushButton::minimumSizeHint();
    return QSize(layout()->totalMinimumSize().width(), 0);
}

void ReportRowButton::setContentLayout(QLayout *layout)
{
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(layout);
}

void ReportRowButton::setWrappedText(const QString &text, int padding)
{
    setText(ReportWidgets::buttonText(text));
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(ReportWidgets::wrappedLabel(text, this));
    setContentLayout(layout);
    m_textInLabel = true;
}

// The label shows the text; the button paints only its frame and fill.
void ReportRowButton::paintEvent(QPaintEvent *event)
{
    if (!m_textInLabel) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
}
