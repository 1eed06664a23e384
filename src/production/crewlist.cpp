/*
 * Turns the texts chosen in the list's filters into enum values, picks the matching people and
 * orders them. The steps are independent and stateless: filtered returns a new list in the
 * original order, and sort then rearranges such a list in place.
 */
#include "production/crewlist.h"

#include <algorithm>

namespace CrewList {

// The match is exact and case-sensitive; other text, even empty, means no restriction.
Kind kindFromText(const QString &text)
{
    if (text == QLatin1String("CAST"))
        return Kind::Cast;
    if (text == QLatin1String("CREW"))
        return Kind::Crew;
    return Kind::All;
}

SortKey sortKeyFromText(const QString &text)
{
    if (text == QLatin1String("Last Name"))
        return SortKey::LastName;
    if (text == QLatin1String("Hire Date"))
        return SortKey::HireDate;
    return SortKey::FirstName;
}

QList<ProductionData::Person> filtered(const QList<ProductionData::Person> &people, Kind kind,
                                       int departmentId)
{
    QList<ProductionData::Person> result;
    for (const ProductionData::Person &person : people) {
        if (kind == Kind::Cast && !person.isCast)
            continue;
        // Crew goes by departments, not by the cast flag, so a cast member with a department
        // passes both filters.
        if (kind == Kind::Crew && person.departmentIds.isEmpty())
            continue;
        if (departmentId >= 0 && !person.departmentIds.contains(departmentId))
            continue;
        result.append(person);
    }
    return result;
}

// "Ann Lee" has its last space at 3, so mid(4) gives "Lee". Trimming first keeps a trailing space
// from yielding an empty key.
QString lastNameKey(const QString &name)
{
    const QString trimmed = name.trimmed();
    const int space = trimmed.lastIndexOf(QLatin1Char(' '));
    return space < 0 ? trimmed : trimmed.mid(space + 1);
}

void sort(QList<ProductionData::Person> &people, SortKey key)
{
    std::sort(people.begin(), people.end(),
              [key](const ProductionData::Person &a, const ProductionData::Person &b) {
                  int order = 0;
                  if (key == SortKey::HireDate) {
                      // A null or invalid date sorts before every real one.
                      const qint64 da = a.hireDate.isValid() ? a.hireDate.toJulianDay() : INT64_MIN;
                      // The days are compared rather than subtracted, as a difference with
                      // INT64_MIN could overflow.
                      const qint64 db = b.hireDate.isValid() ? b.hireDate.toJulianDay() : INT64_MIN;
                      order = da < db ? -1 : (da > db ? 1 : 0);
                  } else if (key == SortKey::LastName) {
                      order = QString::localeAwareCompare(lastNameKey(a.name), lastNameKey(b.name));
                  } else {
                      order = QString::localeAwareCompare(a.name.trimmed(), b.name.trimmed());
                  }
                  // People still equal here, with the same stored name, may come out in either
                  // order, because std::sort is not stable.
                  if (order == 0)
                      order = QString::localeAwareCompare(a.name, b.name);
                  return order < 0;
              });
}

} // namespace CrewList
