#pragma once

#include <QDate>
#include <QObject>

class ProductionManager;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

// The SCHEDULE tab: one month as six weeks of seven days, Sunday first,
// with buttons for the previous and next month; a day's text is edited in a
// dialog of its own.
class ScheduleTab : public QObject
{
    Q_OBJECT

public:
    ScheduleTab(ProductionManager *window, QWidget *page);

    void rebuildScheduleCalendar();
    void calendarDateEditor(const QDate &date);
    void showMonth(const QDate &anyDayOfMonth);

    QDate shownMonth() const { return m_scheduleMonth; }
    QLabel *monthLabel() const { return m_scheduleMonthLabel; }
    QGridLayout *grid() const { return m_scheduleGrid; }
    QPushButton *previousButton() const { return m_previousButton; }
    QPushButton *nextButton() const { return m_nextButton; }
    // The day cell of a date shown in the grid; null when it is not shown.
    QPushButton *dayCell(const QDate &date) const;

private:
    ProductionManager *m_window = nullptr;
    QDate m_scheduleMonth;
    QLabel *m_scheduleMonthLabel = nullptr;
    QGridLayout *m_scheduleGrid = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
};
