#pragma once

#include "production/productiondata.h"

#include <QList>
#include <QString>

// Which people the CREW tab lists and in what order.
namespace CrewList {

enum class Kind { All, Cast, Crew };
enum class SortKey { FirstName, LastName, HireDate };

Kind kindFromText(const QString &text);       // "ALL", "CAST", "CREW"
SortKey sortKeyFromText(const QString &text); // "First Name", "Last Name", "Hire Date"

// CAST keeps cast members, CREW keeps everyone with a department; a
// department id of 0 or more keeps only its members as well.
QList<ProductionData::Person> filtered(const QList<ProductionData::Person> &people, Kind kind,
                                       int departmentId);
// Locale-aware order by the key, ties broken by the stored names.
void sort(QList<ProductionData::Person> &people, SortKey key);
// The text after the last space of the trimmed name; the whole trimmed name
// when it has none.
QString lastNameKey(const QString &name);

} // namespace CrewList
