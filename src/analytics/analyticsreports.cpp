/*
 * Writes script statistics out as two plain-text reports, one on characters and one on locations.
 * Both work in the same way: fetch the figures for each name once, sort the names, then append one
 * section per name to a single string. The sections come from writeCharacter and writeLocation,
 * which only add to the string they are given. Nothing is kept between calls, so a report shows
 * the statistics as they are when it is asked for.
 */
#include "analytics/analyticsreports.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

// Both rules end with their own line break, so text added after them starts on a new line.
const QString DoubleRule = QString(50, QLatin1Char('=')) + QLatin1Char('\n');
const QString SingleRule = QString(50, QLatin1Char('-')) + QLatin1Char('\n');

// Only 1 takes the singular; 0 gives "scenes".
QString scenesWord(int count)
{
    return count == 1 ? QStringLiteral("scene") : QStringLiteral("scenes");
}

// " (pg. 3)", " (pp. 3, 3, 7)", or nothing.
QString pageList(const QList<int> &pages)
{
    if (pages.isEmpty())
        return QString();
    if (pages.size() == 1)
        return QStringLiteral(" (pg. ") + QString::number(pages.first()) + QLatin1Char(')');
    QStringList numbers;
    for (int page : pages)
        numbers.append(QString::number(page));
    return QStringLiteral(" (pp. ") + numbers.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void writeCharacter(QString &report, const QString &name,
                    const ScriptStatistics::CharacterStatistics &s)
{
    // Concatenation, never a chain of arg() calls: a "%1" typed in a name
    // stays as typed.
    report += name + QLatin1Char('\n') + SingleRule;
    report += QStringLiteral("Dialogue Units: ") + QString::number(s.dialogueUnitCount)
        + QLatin1Char('\n');
    report += QStringLiteral("\nLocations:\n");
    if (s.locationCounts.isEmpty())
        report += QStringLiteral("  None\n");
    // The counts and the pages are two tables with the same keys. A location without listed pages
    // gets an empty list, and pageList then adds nothing. Two scenes in LAB on pages 3 and 7 read
    // "LAB: 2 scenes (pp. 3, 7)".
    for (auto it = s.locationCounts.cbegin(); it != s.locationCounts.cend(); ++it) {
        report += QStringLiteral("  ") + it.key() + QStringLiteral(": ")
            + QString::number(it.value()) + QLatin1Char(' ') + scenesWord(it.value())
            + pageList(s.locationPages.value(it.key())) + QLatin1Char('\n');
    }
    report += QStringLiteral("\nShares Scenes With:\n");
    if (s.sharedScenes.isEmpty())
        report += QStringLiteral("  None\n");
    for (const ScriptStatistics::CharacterUsage &usage : s.sharedScenes) {
        report += QStringLiteral("  ") + usage.name + QStringLiteral(": ")
            + QString::number(usage.count) + QLatin1Char(' ') + scenesWord(usage.count)
            + QLatin1Char('\n');
    }
    // One blank line closes the section and another sets it apart from the next.
    report += QStringLiteral("\n\n");
}

void writeLocation(QString &report, const QString &name,
                   const ScriptStatistics::LocationStatistics &s)
{
    report += name + QLatin1Char('\n') + SingleRule;
    report += QStringLiteral("Scenes: ") + QString::number(s.sceneCount) + QLatin1Char('\n');
    report += QStringLiteral("\nScene Times:\n");
    // The array fixes the order of the times, whatever their counts are.
    const std::pair<const char *, int> times[] = {
        {"DAY", s.dayCount},   {"NIGHT", s.nightCount}, {"CONTINUOUS", s.continuousCount},
        {"SAME", s.sameCount}, {"LATER", s.laterCount}, {"MOMENTS LATER", s.momentsLaterCount},
        {"OTHER", s.otherCount}};
    for (const auto &[label, count] : times) {
        // Times without scenes are left out: three day scenes and one other give just "DAY: 3" and
        // "OTHER: 1".
        if (count > 0)
            report += QStringLiteral("  ") + QLatin1String(label) + QStringLiteral(": ")
                + QString::number(count) + QLatin1Char('\n');
    }
    report += QStringLiteral("\nCharacters:\n");
    if (s.characters.isEmpty())
        report += QStringLiteral("  None\n");
    for (const ScriptStatistics::CharacterUsage &usage : s.characters) {
        report += QStringLiteral("  ") + usage.name + QStringLiteral(": ")
            + QString::number(usage.count) + QStringLiteral(" scene(s)\n");
    }
    report += QStringLiteral("\n\n");
}

} // namespace

QString AnalyticsReports::characterReport(const ScriptStatistics &statistics)
{
    QStringList names = statistics.characterNames();
    // Keeps each character's figures, so that they are worked out once and serve both the sorting
    // and the writing.
    QMap<QString, ScriptStatistics::CharacterStatistics> byName;
    QHash<QString, int> units;
    for (const QString &name : std::as_const(names)) {
        // insert returns the stored entry, so the unit count is read from it without a second
        // lookup.
        const auto it = byName.insert(name, statistics.characterStatistics(name));
        units.insert(name, it->dialogueUnitCount);
    }
    // With ANNA at 12 units, BEN at 20 and CARL at 12, the order is BEN, ANNA, CARL. The
    // comparison must give false for equal entries, as std::sort requires; names that differ only
    // in case and have equal counts may come out in either order.
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int countA = units.value(a);
        const int countB = units.value(b);
        if (countA != countB)
            return countA > countB;
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });

    QString report = QStringLiteral("CHARACTER ANALYTICS\n") + DoubleRule + QLatin1Char('\n');
    report += QStringLiteral("Total Characters: ") + QString::number(names.size())
        + QStringLiteral("\n\n");
    // Each name was put into the map above, so the result of constFind can be used without a test.
    for (const QString &name : std::as_const(names))
        writeCharacter(report, name, *byName.constFind(name));
    return report;
}

QString AnalyticsReports::locationReport(const ScriptStatistics &statistics, bool sortByWeight)
{
    QStringList names = statistics.locationNames();
    // Filled before the sorting in both modes, because the sections need the figures even when the
    // order goes by name.
    QMap<QString, ScriptStatistics::LocationStatistics> byName;
    QHash<QString, int> scenes;
    for (const QString &name : std::as_const(names)) {
        const auto it = byName.insert(name, statistics.locationStatistics(name));
        scenes.insert(name, it->sceneCount);
    }
    // With LAB and HALL at 4 scenes and ROOF at 9, sorting by weight gives ROOF, HALL, LAB;
    // sorting by name gives HALL, LAB, ROOF.
    if (sortByWeight) {
        std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
            const int countA = scenes.value(a);
            const int countB = scenes.value(b);
            if (countA != countB)
                return countA > countB;
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    } else {
        names.sort(Qt::CaseInsensitive);
    }

    QString report = QStringLiteral("LOCATION ANALYTICS\n") + DoubleRule + QLatin1Char('\n');
    report += QStringLiteral("Total Locations: ") + QString::number(names.size())
        + QStringLiteral("\n\n");
    // The map holds an entry for each of these names, since sorting only changed their order.
    for (const QString &name : std::as_const(names))
        writeLocation(report, name, *byName.constFind(name));
    return report;
}
