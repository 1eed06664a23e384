#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The month calendar of the SCHEDULE tab: six weeks of seven days, Sunday
// first, and its titles in English whatever the user's locale.
namespace ScheduleGrid {

constexpr int CellCount = 42;

// The Sunday on or before the first of the date's month.
QDate firstCellDate(const QDate &anyDayOfMonth);
// The 42 dates shown for the month, in reading order.
QList<QDate> cellDates(const QDate &anyDayOfMonth);
// "FEBRUARY 2026".
QString monthTitle(const QDate &month);
// "Sunday, February 1, 2026".
QString dayTitle(const QDate &date);

} // namespace ScheduleGrid
