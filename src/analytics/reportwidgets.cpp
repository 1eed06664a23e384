#include "analytics/reportwidgets.h"

#include "production/managerwidgets.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSizeGrip>

#include <cmath>

void ReportWidgets::removeItems(QBoxLayout *layout, int first, int count)
{
    if (!layout)
        return;
    for (int i = 0; i < count && first < layout->count(); ++i) {
        QLayoutItem *item = layout->takeAt(first);
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            ManagerWidgets::clearLayout(inner);
        }
        delete item;
    }
}

void ReportWidgets::clear(QBoxLayout *layout)
{
    if (layout)
        removeItems(layout, 0, layout->count());
}

QLabel *ReportWidgets::plainLabel(const QString &text, QWidget *parent)
{
    return ManagerWidgets::plainLabel(text, parent);
}

QLabel *ReportWidgets::wrappedLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    // The policy first: word wrap adds the height-for-width flag to it.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    label->setWordWrap(true);
    return label;
}

QWidget *ReportWidgets::rowListContent(QWidget *area)
{
    auto *content = new QWidget(area);
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    return content;
}

QString ReportWidgets::rgbText(const QColor &color)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

namespace {

// Relative luminance of a colour, 0 (black) to 1 (white).
double luminance(const QColor &color)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

} // namespace

bool ReportWidgets::needsLightText(const QColor &background)
{
    const QColor shown = background.isValid() ? background : QColor(0, 0, 0);
    // White wins where its contrast is the greater: (1.05) / (L + 0.05)
    // against (L + 0.05) / 0.05.
    const double l = luminance(shown);
    return 1.05 / (l + 0.05) > (l + 0.05) / 0.05;
}

QString ReportWidgets::textColorOn(const QColor &background)
{
    return needsLightText(background) ? QStringLiteral("color: white;") : QString();
}

QComboBox *ReportWidgets::nameSelector(QWidget *parent)
{
    auto *selector = new QComboBox(parent);
    QObject::connect(selector, &QComboBox::currentTextChanged, selector, &QComboBox::setToolTip);
    return selector;
}

QHBoxLayout *ReportWidgets::sizeGripRow(QWidget *window)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto *grip = new QSizeGrip(window);
    grip->setFixedSize(32, 32);
    row->addWidget(grip);
    return row;
}
