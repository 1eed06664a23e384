/*
 * Works out the dates of a month's calendar page and writes its titles, in plain functions that
 * keep no state.
 */
#include "production/schedulegrid.h"

#include <QLocale>

namespace ScheduleGrid {

QDate firstCellDate(const QDate &anyDayOfMonth)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so % 7 counts the days since Sunday: 3
    // for a Wednesday, 0 for a Sunday.
    return first.addDays(-(first.dayOfWeek() % 7));
}

QList<QDate> cellDates(const QDate &anyDayOfMonth)
{
    QList<QDate> dates;
    const QDate start = firstCellDate(anyDayOfMonth);
    for (int i = 0; i < CellCount; ++i)
        dates.append(start.addDays(i));
    return dates;
}

QString monthTitle(const QDate &month)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(month, QStringLiteral("MMMM yyyy"))
        .toUpper();
}

QString dayTitle(const QDate &date)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
}

} // namespace ScheduleGrid
