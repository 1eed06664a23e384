/*
 * Keeps the character and location catalogues in order and hands out ids, numbers and default
 * colours for revisions and releases. Both catalogues share the same list helpers: adding a name
 * counts a use and re-sorts at once, while a rebuild counts a whole list of names and sorts at the
 * end. Saved settings go onto entries that already exist, so the names must be added or rebuilt
 * first, and a sort is needed before pins show in the order. After revisions are loaded into the
 * lists, finalizeRevisionLoad has to run before new ids are drawn.
 */
#include "model/screenplaydocument.h"

#include "model/clock.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <numeric>

namespace {

// Top group first, then the automatic group, then the bottom group. A group
// value outside 0..2 only comes from a damaged file and sorts as automatic.
int groupRank(int sortGroup)
{
    switch (sortGroup) {
    case ScreenplayDocument::TopGroup:
        return 0;
    case ScreenplayDocument::BottomGroup:
        return 2;
    default:
        return 1;
    }
}

// Orders by group first, then by falling usage in the automatic group or by rising manualOrder in
// a pinned one. A pinned entry used 9 times with manualOrder 2 therefore comes after one used once
// with manualOrder 1. Full ties count as equal and are left to the stable sort.
bool entryPrecedes(const ScreenplayDocument::CatalogueEntry &a,
                   const ScreenplayDocument::CatalogueEntry &b)
{
    const int rankA = groupRank(a.sortGroup);
    const int rankB = groupRank(b.sortGroup);
    if (rankA != rankB)
        return rankA < rankB;
    if (rankA == 1)
        return a.usageCount > b.usageCount;
    return a.manualOrder < b.manualOrder;
}

struct ReleaseBase
{
    const char *name;
    int red, green, blue;
};

// White first: the second and later cycles start with it.
constexpr ReleaseBase releaseBases[] = {
    {"White", 255, 255, 255},  {"Blue", 210, 230, 255},  {"Pink", 255, 220, 230},
    {"Yellow", 255, 245, 180}, {"Green", 220, 245, 220}, {"Goldenrod", 238, 190, 70},
    {"Buff", 240, 220, 180},   {"Salmon", 250, 190, 170}, {"Cherry", 245, 190, 205},
    {"Tan", 220, 200, 170},
};

// The return type follows the list, so a const list gives a pointer to const. The call to first()
// is named for its type and does not run, so an empty list gives null.
template<typename List>
auto firstWithId(List &list, int id) -> decltype(&list.first())
{
    for (auto &item : list) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

} // namespace

ScreenplayDocument::ScreenplayDocument() : m_titlePage(nullptr) {}

// Catalogues -----------------------------------------------------------------

void ScreenplayDocument::addEntry(QList<CatalogueEntry> &list, const QString &name)
{
    // An appended entry starts with the default count of 1, so its first use is already counted.
    // The pointer is finished with before the sort moves entries about.
    if (CatalogueEntry *entry = findEntry(list, name)) {
        ++entry->usageCount;
    } else {
        CatalogueEntry added;
        added.name = name;
        list.append(added);
    }
    sortEntries(list);
}

ScreenplayDocument::CatalogueEntry *ScreenplayDocument::findEntry(QList<CatalogueEntry> &list,
                                                                  const QString &name)
{
    for (CatalogueEntry &entry : list) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

void ScreenplayDocument::sortEntries(QList<CatalogueEntry> &list)
{
    // Stability keeps the order among equals. From A and B used once, a second B gives B, A; a
    // second A then ties at 2 and stays behind B. entriesFromUses relies on this rule.
    std::stable_sort(list.begin(), list.end(), entryPrecedes);
}

// Adding a name re-sorts at once, so among names used equally often the one
// that reached that count first comes first. One pass counts the uses and
// remembers when each name got its last one; one sort then gives the same
// order.
QList<ScreenplayDocument::CatalogueEntry> ScreenplayDocument::entriesFromUses(const QStringList &names)
{
    QList<CatalogueEntry> entries;
    QList<qsizetype> lastUse;
    QHash<QString, qsizetype> indexOf;
    indexOf.reserve(names.size());
    for (qsizetype use = 0; use < names.size(); ++use) {
        const QString &name = names.at(use);
        const auto found = indexOf.constFind(name);
        if (found == indexOf.constEnd()) {
            indexOf.insert(name, entries.size());
            CatalogueEntry added;
            added.name = name;
            entries.append(added);
            lastUse.append(use);
        } else {
            ++entries[*found].usageCount;
            lastUse[*found] = use;
        }
    }
    QList<qsizetype> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // No two names share a last use, so there are no ties and a plain sort is enough. For the uses
    // A, B, B, A both names count 2, with last uses 3 and 2, which puts B first. New entries are
    // all in the automatic group, so groups need no look here.
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (entries.at(a).usageCount != entries.at(b).usageCount)
            return entries.at(a).usageCount > entries.at(b).usageCount;
        return lastUse.at(a) < lastUse.at(b);
    });
    QList<CatalogueEntry> sorted;
    sorted.reserve(entries.size());
    for (const qsizetype i : std::as_const(order))
        sorted.append(entries.at(i));
    return sorted;
}

void ScreenplayDocument::rebuildCharacters(const QStringList &namesInUseOrder)
{
    m_characters = entriesFromUses(namesInUseOrder);
}

void ScreenplayDocument::rebuildSceneLocations(const QStringList &namesInUseOrder)
{
    m_sceneLocations = entriesFromUses(namesInUseOrder);
}

void ScreenplayDocument::applySettings(QList<CatalogueEntry> &list, const QList<CatalogueEntry> &saved)
{
    QHash<QString, qsizetype> indexOf;
    indexOf.reserve(list.size());
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        indexOf.insert(list.at(i).name, i); // the first entry of a name wins
    for (const CatalogueEntry &settings : saved) {
        const auto found = indexOf.constFind(settings.name);
        if (found == indexOf.constEnd())
            continue;
        CatalogueEntry &entry = list[*found];
        // The usage count is left alone, as it comes from the names added and not from the saved
        // entry.
        entry.hidden = settings.hidden;
        entry.notes = settings.notes;
        entry.sortGroup = settings.sortGroup;
        entry.manualOrder = settings.manualOrder;
    }
}

void ScreenplayDocument::applyCharacterSettings(const QList<Character> &saved)
{
    applySettings(m_characters, saved);
}

void ScreenplayDocument::applySceneLocationSettings(const QList<SceneLocation> &saved)
{
    applySettings(m_sceneLocations, saved);
}

void ScreenplayDocument::addCharacter(const QString &name)
{
    addEntry(m_characters, name);
}

ScreenplayDocument::Character *ScreenplayDocument::character(const QString &name)
{
    return findEntry(m_characters, name);
}

const ScreenplayDocument::Character *ScreenplayDocument::character(const QString &name) const
{
    return findEntry(const_cast<QList<CatalogueEntry> &>(m_characters), name);
}

void ScreenplayDocument::hideCharacter(const QString &name)
{
    if (Character *entry = character(name))
        entry->hidden = true;
}

void ScreenplayDocument::showCharacter(const QString &name)
{
    if (Character *entry = character(name))
        entry->hidden = false;
}

void ScreenplayDocument::deleteCharacter(const QString &name)
{
    // Removing one entry leaves the others in order, so no sort follows. The adding and renaming
    // methods keep one entry per name, so the search stops at the first.
    for (qsizetype i = 0; i < m_characters.size(); ++i) {
        if (m_characters.at(i).name == name) {
            m_characters.removeAt(i);
            return;
        }
    }
}

bool ScreenplayDocument::renameCharacterEntry(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return false;
    Character *old = character(oldName);
    if (!old)
        return false;
    if (Character *existing = character(newName)) {
        // Counts of 3 and 2 merge to 5. This comes before the deletion because removing an entry
        // from the list leaves both pointers stale.
        existing->usageCount += old->usageCount;
        deleteCharacter(oldName);
    } else {
        old->name = newName;
    }
    sortCharacters();
    return true;
}

void ScreenplayDocument::sortCharacters()
{
    sortEntries(m_characters);
}

void ScreenplayDocument::addSceneLocation(const QString &name)
{
    addEntry(m_sceneLocations, name);
}

ScreenplayDocument::SceneLocation *ScreenplayDocument::sceneLocation(const QString &name)
{
    return findEntry(m_sceneLocations, name);
}

const ScreenplayDocument::SceneLocation *
ScreenplayDocument::sceneLocation(const QString &name) const
{
    return findEntry(const_cast<QList<CatalogueEntry> &>(m_sceneLocations), name);
}

void ScreenplayDocument::hideSceneLocation(const QString &name)
{
    if (SceneLocation *entry = sceneLocation(name))
        entry->hidden = true;
}

void ScreenplayDocument::showSceneLocation(const QString &name)
{
    if (SceneLocation *entry = sceneLocation(name))
        entry->hidden = false;
}

void ScreenplayDocument::sortSceneLocations()
{
    sortEntries(m_sceneLocations);
}

// Revisions and releases -----------------------------------------------------

ScreenplayRevision *ScreenplayDocument::createRevision(int pageNumber,
                                                       const QList<ScreenplayBlock> &blocks,
                                                       int parentRevisionId)
{
    if (pageNumber <= 0 || blocks.isEmpty())
        return nullptr;
    // One above the highest number on this page, not the number of revisions: with 1 and 3 present
    // the next is 4. A page without revisions starts at 1.
    int revisionNumber = 1;
    for (const ScreenplayRevision &existing : std::as_const(m_revisions)) {
        if (existing.pageNumber == pageNumber)
            revisionNumber = std::max(revisionNumber, existing.revisionNumber + 1);
    }
    ScreenplayRevision revision;
    revision.id = m_nextRevisionId++;
    revision.pageNumber = pageNumber;
    revision.revisionNumber = revisionNumber;
    revision.parentRevisionId = parentRevisionId;
    revision.createdAt = Clock::currentDateTime();
    revision.blocks = blocks;
    m_revisions.append(revision);
    return &m_revisions.last();
}

ScreenplayRevision *ScreenplayDocument::editableRevisionForPage(int pageNumber,
                                                                const QString &pageSuffix)
{
    // The first unlocked match in list order wins; null means that the page and suffix have no
    // revision or just locked ones.
    for (ScreenplayRevision &revision : m_revisions) {
        if (revision.pageNumber == pageNumber && revision.pageSuffix == pageSuffix
            && !revision.locked)
            return &revision;
    }
    return nullptr;
}

bool ScreenplayDocument::lockRevision(int revisionId)
{
    if (revisionId <= 0)
        return false;
    ScreenplayRevision *revision = firstWithId(m_revisions, revisionId);
    // Refusing a second lock keeps the time of the first one.
    if (!revision || revision->locked)
        return false;
    revision->locked = true;
    revision->lockedAt = Clock::currentDateTime();
    return true;
}

ScreenplayRevisionRelease *ScreenplayDocument::createRevisionRelease()
{
    ScreenplayRevisionRelease release;
    // The id comes from a counter and the number from the length of the list. With two releases
    // present the next is number 3, so it starts out as YELLOW REVISION.
    release.id = m_nextRevisionReleaseId++;
    release.number = int(m_revisionReleases.size()) + 1;
    release.showDate = true;
    release.date = Clock::currentDate();
    release.dateFormat = QStringLiteral("MM/dd/yyyy");
    defaultRevisionReleaseIdentity(release.number, release.color, release.name);
    m_revisionReleases.append(release);
    return &m_revisionReleases.last();
}

ScreenplayRevisionRelease *ScreenplayDocument::revisionReleaseById(int releaseId)
{
    return releaseId > 0 ? firstWithId(m_revisionReleases, releaseId) : nullptr;
}

const ScreenplayRevisionRelease *ScreenplayDocument::revisionReleaseById(int releaseId) const
{
    return const_cast<ScreenplayDocument *>(this)->revisionReleaseById(releaseId);
}

void ScreenplayDocument::clearRevisions()
{
    m_revisions.clear();
    m_revisionReleases.clear();
    // Ids start over, so an id kept from before this call may later name a different record.
    m_nextRevisionId = 1;
    m_nextRevisionReleaseId = 1;
}

void ScreenplayDocument::finalizeRevisionLoad()
{
    // Never hand out an id that a loaded record already has.
    // The reader keeps ids in range; a counter still never wraps.
    auto past = [](int id) { return id < INT_MAX ? id + 1 : INT_MAX; };
    for (const ScreenplayRevision &revision : std::as_const(m_revisions))
        m_nextRevisionId = std::max(m_nextRevisionId, past(revision.id));
    for (const ScreenplayRevisionRelease &release : std::as_const(m_revisionReleases))
        m_nextRevisionReleaseId = std::max(m_nextRevisionReleaseId, past(release.id));
    // lockRevision and revisionReleaseById refuse ids below 1, so neither counter may hand one
    // out.
    m_nextRevisionId = std::max(1, m_nextRevisionId);
    m_nextRevisionReleaseId = std::max(1, m_nextRevisionReleaseId);
}

namespace {

// Release n's base (an index into releaseBases) and its cycle prefix.
int releaseBaseIndex(int number, QString *prefix)
{
    // Callers pass 1 or more; a negative number would index before the table. The prefix is not
    // written here, so it stays empty as the callers made it.
    if (number < 10)
        return number; // releases 1..9 run Blue..Tan, entries 1..9 of the table
    // From 10 on, the tens give the cycle and the ones the colour. Release 10 is Double White, 23
    // has cycle 1 and index 3 for Triple Yellow, and 45 has cycle 3 and index 5 for 5x Goldenrod.
    const int cycle = (number - 10) / 10;
    switch (cycle) {
    case 0:
        *prefix = QStringLiteral("Double ");
        break;
    case 1:
        *prefix = QStringLiteral("Triple ");
        break;
    case 2:
        *prefix = QStringLiteral("Quadruple ");
        break;
    default:
        *prefix = QStringLiteral("%1x ").arg(cycle + 2);
        break;
    }
    return (number - 10) % 10;
}

} // namespace

void ScreenplayDocument::defaultRevisionReleaseIdentity(int number, QColor &color, QString &name)
{
    if (number < 1) {
        color = QColor(255, 255, 255);
        name.clear();
        return;
    }
    // The colour is looked up by the bare name, as revisionReleaseColor knows no prefixes;
    // releases 1, 11 and 21 thus share one blue.
    color = revisionReleaseColor(defaultRevisionReleaseColorName(number));
    name = defaultRevisionReleaseName(number).toUpper() + QStringLiteral(" REVISION");
}

QString ScreenplayDocument::defaultRevisionReleaseColorName(int number)
{
    if (number < 1)
        return QStringLiteral("White");
    QString prefix;
    return QString::fromLatin1(releaseBases[releaseBaseIndex(number, &prefix)].name);
}

QString ScreenplayDocument::defaultRevisionReleaseName(int number)
{
    if (number < 1)
        return QString();
    QString prefix;
    // This must be a statement of its own before the next one, because the call fills in the
    // prefix that the return reads.
    const int base = releaseBaseIndex(number, &prefix);
    return prefix + QString::fromLatin1(releaseBases[base].name);
}

QStringList ScreenplayDocument::revisionReleaseColorNames()
{
    QStringList names;
    // The remainder turns 10 into 0, which puts White after Tan.
    for (int i = 1; i <= 10; ++i)
        names.append(QString::fromLatin1(releaseBases[i % 10].name));
    return names;
}

QColor ScreenplayDocument::revisionReleaseColor(const QString &colorName)
{
    // The match is exact: Double Blue, or blue in lower case, finds nothing and falls through to
    // white.
    for (const ReleaseBase &base : releaseBases) {
        if (colorName == QLatin1String(base.name))
            return QColor(base.red, base.green, base.blue);
    }
    return QColor(255, 255, 255);
}
