#pragma once

#include <QColor>
#include <QDate>
#include <QString>

// A named, coloured, dated release that groups locked revisions and gives
// their pages the header text and page colour.
struct ScreenplayRevisionRelease
{
    int id = 0;
    int number = 1;                         // shown as "Release #n"
    QColor color = QColor(255, 255, 255);
    bool showDate = true;                   // header shows " - " and the date after the name
    QDate date;
    QString dateFormat = QStringLiteral("MM/dd/yyyy");
    QString name;                           // e.g. "BLUE REVISION"
};
