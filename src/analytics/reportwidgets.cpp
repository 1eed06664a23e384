/*
 * Builds the labels, rows and selectors that report windows are made of, empties their layouts for
 * a rebuild, and picks a text colour for a background. It keeps no state of its own.
 */
#include "analytics/reportwidgets.h"

#include "model/readablecolor.h"
#include "production/managerwidgets.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSizeGrip>

void ReportWidgets::removeItems(QBoxLayout *layout, int first, int count)
{
    if (!layout)
        return;
    // Taking an item closes the gap, so the next one is again at the same index: two items from
    // index 1 of A, B, C, D are B, then C. A count past the end stops at the last item.
    for (int i = 0; i < count && first < layout->count(); ++i) {
        QLayoutItem *item = layout->takeAt(first);
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            ManagerWidgets::clearLayout(inner);
        }
        // For an inner layout the item is the layout itself, so it is emptied before this. For a
        // widget only the wrapper goes here.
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
    // Transparency is dropped: a half-transparent pure red reads rgb(255,0,0).
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

bool ReportWidgets::needsLightText(const QColor &background)
{
    const QColor shown = background.isValid() ? background : QColor(0, 0, 0);
    // The comparison is strict, so equal contrast keeps the dark text.
    return ReadableColor::contrast(shown, Qt::white) > ReadableColor::contrast(shown, Qt::black);
}

QString ReportWidgets::textColorOn(const QColor &background)
{
    return needsLightText(background) ? QStringLiteral("color: white;") : QString();
}

QComboBox *ReportWidgets::nameSelector(QWidget *parent)
{
    auto *selector = new QComboBox(parent);
    // Connected before any name is added, so the first one, which becomes current by itself, sets
    // the tool tip too.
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
