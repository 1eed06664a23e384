/*
 * Shows one month as a grid of day cells and opens an editor for the text of the day that is
 * clicked. The month changes through showMonth(), which sets m_scheduleMonth and has the cells
 * rebuilt; the weekday names in row 0 are made once and kept. Each cell carries its date twice, as
 * a property for dayCell() and in its click handler for calendarDateEditor(). The cells show only
 * the day's number, so saving a text needs no rebuild.
 */
#include "production/scheduletab.h"

#include "model/clock.h"
#include "production/managerwidgets.h"
#include "production/productiondata.h"
#include "production/productionedit.h"
#include "production/productionmanager.h"
#include "production/schedulegrid.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *monthButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(28, 28);
    return button;
}

} // namespace

ScheduleTab::ScheduleTab(ProductionManager *window, QWidget *page)
    : QObject(window)
    , m_window(window)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addStretch();
    m_previousButton = monthButton(QStringLiteral("<"), page);
    m_scheduleMonthLabel = ManagerWidgets::plainLabel(QString(), page);
    m_scheduleMonthLabel->setAlignment(Qt::AlignCenter);
    ManagerWidgets::makeBold(m_scheduleMonthLabel);
    m_nextButton = monthButton(QStringLiteral(">"), page);
    header->addWidget(m_previousButton);
    header->addWidget(m_scheduleMonthLabel);
    header->addWidget(m_nextButton);
    header->addStretch();
    layout->addLayout(header, 0);

    m_scheduleGrid = new QGridLayout;
    m_scheduleGrid->setContentsMargins(0, 0, 0, 0);
    m_scheduleGrid->setHorizontalSpacing(2);
    m_scheduleGrid->setVerticalSpacing(2);
    // The order has to match the dates from ScheduleGrid, which start on a Sunday.
    const QStringList weekdays = {tr("SUN"), tr("MON"), tr("TUE"), tr("WED"),
                                  tr("THU"), tr("FRI"), tr("SAT")};
    for (int column = 0; column < weekdays.size(); ++column) {
        QLabel *label = ManagerWidgets::plainLabel(weekdays.at(column), page);
        label->setAlignment(Qt::AlignCenter);
        ManagerWidgets::makeBold(label);
        m_scheduleGrid->addWidget(label, 0, column);
        m_scheduleGrid->setColumnStretch(column, 1);
    }
    for (int row = 1; row <= 6; ++row)
        m_scheduleGrid->setRowStretch(row, 1);
    // Has to come before showMonth(), as the rebuild takes the page from the grid's
    // parentWidget().
    layout->addLayout(m_scheduleGrid, 1);

    connect(m_previousButton, &QPushButton::clicked, this,
            [this]() { showMonth(m_scheduleMonth.addMonths(-1)); });
    connect(m_nextButton, &QPushButton::clicked, this,
            [this]() { showMonth(m_scheduleMonth.addMonths(1)); });
    showMonth(Clock::currentDate());
}

void ScheduleTab::showMonth(const QDate &anyDayOfMonth)
{
    // Keeping the first of the month makes the month steps exact: from 31 January, one month on
    // would be cut to the end of February, and the next step would start from there.
    m_scheduleMonth = QDate(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    rebuildScheduleCalendar();
}

void ScheduleTab::rebuildScheduleCalendar()
{
    if (!m_scheduleGrid || !m_scheduleMonthLabel)
        return;
    m_scheduleMonthLabel->setText(ScheduleGrid::monthTitle(m_scheduleMonth));
    // Counts down, because takeAt() moves the later items one index forward.
    for (int i = m_scheduleGrid->count() - 1; i >= 0; --i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        m_scheduleGrid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (row == 0)
            continue;
        QLayoutItem *item = m_scheduleGrid->takeAt(i);
        if (QWidget *widget = item->widget()) {
            // The cell that was clicked may still be on the stack.
            widget->hide();
            // Takes the old cell off the page at once, though it is deleted only when control is
            // back in the event loop.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the layout item over to the caller; deleting it does not delete the
        // widget.
        delete item;
    }
    QWidget *page = m_scheduleGrid->parentWidget();
    const QList<QDate> dates = ScheduleGrid::cellDates(m_scheduleMonth);
    for (int i = 0; i < dates.size(); ++i) {
        const QDate date = dates.at(i);
        auto *cell = new QPushButton(page);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        cell->setStyleSheet(QStringLiteral(
            "QPushButton {border: 1px solid gray;background: transparent;text-align: left;}"
            "QPushButton:hover {background: rgba(0, 0, 0, 8);}"
            "QPushButton:pressed {background: rgba(0, 0, 0, 15);}"));
        cell->setProperty("date", date);
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(5, 4, 5, 4);
        cellLayout->setSpacing(2);
        QLabel *day = ManagerWidgets::plainLabel(QString::number(date.day()), cell);
        day->setAlignment(Qt::AlignRight | Qt::AlignTop);
        ManagerWidgets::makeBold(day);
        // The days before and after the month fill up the six weeks and are dimmed, but can be
        // clicked and edited like the others.
        if (date.month() != m_scheduleMonth.month() || date.year() != m_scheduleMonth.year())
            day->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 90);"));
        cellLayout->addWidget(day);
        cellLayout->addStretch();
        connect(cell, &QPushButton::clicked, this, [this, date]() { calendarDateEditor(date); });
        // Row 0 holds the weekday names, hence the + 1: cell 16 goes to row 3, column 2, a
        // Tuesday.
        m_scheduleGrid->addWidget(cell, i / 7 + 1, i % 7);
    }
}

// The weekday labels fail the cast and are passed over. A date outside the 42 shown gives null.
QPushButton *ScheduleTab::dayCell(const QDate &date) const
{
    for (int i = 0; i < m_scheduleGrid->count(); ++i) {
        auto *cell = qobject_cast<QPushButton *>(m_scheduleGrid->itemAt(i)->widget());
        if (cell && cell->property("date").toDate() == date)
            return cell;
    }
    return nullptr;
}

// Nothing is stored until the dialog is accepted, so Cancel or closing it keeps the old text.
void ScheduleTab::calendarDateEditor(const QDate &date)
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (!date.isValid() || !data)
        return;
    const QString title = ScheduleGrid::dayTitle(date);
    QDialog dialog(m_window);
    dialog.setWindowTitle(title);
    dialog.resize(600, 400);
    auto *layout = new QVBoxLayout(&dialog);
    QLabel *label = ManagerWidgets::plainLabel(title, &dialog);
    ManagerWidgets::makeBold(label);
    layout->addWidget(label);
    auto *edit = new QPlainTextEdit(&dialog);
    edit->setPlainText(data->scheduleDayText(date));
    layout->addWidget(edit, 1);
    auto *buttons = new QDialogButtonBox(&dialog);
    // The reset role neither accepts nor rejects, so Clear empties the field and leaves the dialog
    // open. The stored text goes only if Save follows.
    QPushButton *clear = buttons->addButton(tr("Clear"), QDialogButtonBox::ResetRole);
    buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(clear, &QPushButton::clicked, edit, &QPlainTextEdit::clear);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() == QDialog::Accepted)
        data->setScheduleDayText(date, edit->toPlainText());
}
