#include "analytics/reportrowbutton.h"

#include <QLayout>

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
