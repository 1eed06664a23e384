// The location side of the statistics: one location's scenes, times of day
// and speakers, the locations of the script, and the scenes at one location.
#include "analytics/scriptstatistics.h"

#include <algorithm>

namespace {

// Raises exactly one of seven counters for a heading. As locationStatistics calls it once for each
// scene it counts, the seven add up to sceneCount.
void classifyTimeOfDay(const QString &heading, ScriptStatistics::LocationStatistics &stats)
{
    static const QString dash = QStringLiteral(" \u2014 ");
    static const QString day = dash + QStringLiteral("DAY");
    static const QString night = dash + QStringLiteral("NIGHT");
    static const QString continuous = dash + QStringLiteral("CONTINUOUS");
    static const QString same = dash + QStringLiteral("SAME");
    static const QString later = dash + QStringLiteral("LATER");
    static const QString momentsLater = dash + QStringLiteral("MOMENTS LATER");
    // Each suffix carries its dash, so the order of these tests does not matter: a heading ending
    // in " — MOMENTS LATER" does not end in " — LATER", as MOMENTS stands between. The match is
    // case-sensitive and needs the spaced em dash; " - DAY" with a hyphen goes to otherCount.
    if (heading.endsWith(day))
        ++stats.dayCount;
    else if (heading.endsWith(night))
        ++stats.nightCount;
    else if (heading.endsWith(continuous))
        ++stats.continuousCount;
    else if (heading.endsWith(same))
        ++stats.sameCount;
    else if (heading.endsWith(later))
        ++stats.laterCount;
    else if (heading.endsWith(momentsLater))
        ++stats.momentsLaterCount;
    else
        ++stats.otherCount;
}

// A heading belongs to the location when it names it; a heading without a
// location belongs to none, not even to an empty name.
bool namesLocation(const AnalyticsScript::Facts &facts, const QString &location)
{
    return !facts.location.isEmpty() && facts.location == location;
}

QStringList sortedIgnoringCase(const QSet<QString> &names)
{
    // A set has no fixed order, so the sort is what gives the callers a readable list.
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort(Qt::CaseInsensitive);
    return sorted;
}

} // namespace

// Walks the script once, gathering the speakers of the running scene in names and adding them to
// counter when that scene ends. A character's count is therefore a number of scenes, not of cues:
// three cues in one scene and one in another give 2.
ScriptStatistics::LocationStatistics
ScriptStatistics::locationStatistics(const QString &location) const
{
    LocationStatistics stats;
    QMap<QString, int> counter;
    QSet<QString> names;
    bool inScene = false;
    const bool production = m_script.isProduction();

    auto flush = [&]() {
        for (const QString &speaker : std::as_const(names))
            ++counter[speaker];
        names.clear();
    };

    m_script.forEachBlock([&](const ScreenplayBlock &block, const AnalyticsScript::Facts &facts,
                              AnalyticsScript::Place) {
        if (block.type() == SceneHeading) {
            // Live, a heading that does not qualify leaves the scene going;
            // on the production pages it ends the scene and opens none.
            if (!facts.qualified && !production)
                return true;
            // Must come before the new scene's cues are read, or a speaker in both scenes would
            // count once.
            flush();
            inScene = facts.qualified && namesLocation(facts, location);
            if (inScene) {
                ++stats.sceneCount;
                classifyTimeOfDay(block.text(), stats);
            }
        } else if (block.type() == Character && inScene) {
            // Takes the first cue only, so the facts of a Character block must hold at least one.
            const QString &speaker = facts.cues[0].name;
            if (!speaker.isEmpty())
                names.insert(speaker);
        }
        return true;
    });
    // No heading follows the last scene, so its speakers are added here.
    flush();

    for (auto it = counter.cbegin(); it != counter.cend(); ++it)
        stats.characters.append({it.key(), it.value()});
    // Most scenes first, equal counts by name; the names are map keys and so unique, which leaves
    // no ties.
    std::stable_sort(stats.characters.begin(), stats.characters.end(),
                     [](const CharacterUsage &a, const CharacterUsage &b) {
                         if (a.count != b.count)
                             return a.count > b.count;
                         return a.name < b.name;
                     });
    return stats;
}

QStringList ScriptStatistics::locationNames() const
{
    // Scenes that share a location give one name; spellings that differ in case stay apart, as
    // QString compares case-sensitively.
    QSet<QString> names;
    m_script.forEachBlock([&](const ScreenplayBlock &block, const AnalyticsScript::Facts &facts,
                              AnalyticsScript::Place) {
        if (block.type() == SceneHeading && facts.qualified && !facts.location.isEmpty())
            names.insert(facts.location);
        return true;
    });
    return sortedIgnoringCase(names);
}

QList<ScriptStatistics::LocationScene>
ScriptStatistics::locationScenes(const QString &location) const
{
    QList<LocationScene> scenes;
    LocationScene current;
    QSet<QString> names;
    bool inScene = false;

    auto closeScene = [&]() {
        // With no scene open this only resets, so closeScene can run at the first heading and
        // again after the last block.
        if (inScene && current.sceneBlockId >= 0) {
            current.characters = sortedIgnoringCase(names);
            scenes.append(current);
        }
        current = LocationScene();
        names.clear();
        inScene = false;
    };

    m_script.forEachBlock([&](const ScreenplayBlock &block, const AnalyticsScript::Facts &facts,
                              AnalyticsScript::Place place) {
        if (block.type() == SceneHeading) {
            closeScene();
            if (facts.qualified && namesLocation(facts, location)) {
                inScene = true;
                current.sceneBlockId = block.blockId();
                const int page = m_script.pageOf(place);
                // Live, a heading not laid out yet has no page and no label.
                if (page >= 1 || m_script.isProduction()) {
                    current.page = page;
                    current.pageLabel = m_script.pageLabelOf(place);
                }
            }
        } else if (block.type() == Character && inScene) {
            const QString &speaker = facts.cues[0].name;
            if (!speaker.isEmpty())
                names.insert(speaker);
        }
        return true;
    });
    // Stores the last scene, which no later heading closes.
    closeScene();
    return scenes;
}
