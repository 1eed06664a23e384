/*
 * Turns moves of a catalogue entry into changes of its sortGroup and manualOrder, then has the
 * document sort that catalogue. Characters and locations share this code, and the catalogue chosen
 * at construction picks the list, the lookup and the sort. Entries are found by name for each
 * command, and a command that returns false has changed and sorted nothing.
 */
#include "view/catalogueordering.h"

#include "model/screenplaydocument.h"

#include <algorithm>
#include <climits>

namespace {

using Entry = ScreenplayDocument::CatalogueEntry;

// Gives a reference to the document's own list, so callers walk the live entries and change them
// only through entryOf.
const QList<Entry> &entriesOf(const ScreenplayDocument &document,
                                     CatalogueOrdering::Catalogue catalogue)
{
    return catalogue == CatalogueOrdering::Characters ? document.characters()
                                                      : document.sceneLocations();
}

Entry *entryOf(ScreenplayDocument &document, CatalogueOrdering::Catalogue catalogue,
                      const QString &name)
{
    return catalogue == CatalogueOrdering::Characters ? document.character(name)
                                                      : document.sceneLocation(name);
}

} // namespace

// Only a reference to the document is kept, so the document must outlive this object.
CatalogueOrdering::CatalogueOrdering(ScreenplayDocument &document, Catalogue catalogue)
    : m_document(document), m_catalogue(catalogue)
{
}

void CatalogueOrdering::sort()
{
    if (m_catalogue == Characters)
        m_document.sortCharacters();
    else
        m_document.sortSceneLocations();
}

int CatalogueOrdering::sortGroup(const QString &name) const
{
    const Entry *entry = entryOf(m_document, m_catalogue, name);
    return entry ? entry->sortGroup : -1;
}

QStringList CatalogueOrdering::otherGroupMembers(const QString &name) const
{
    QStringList names;
    const int group = sortGroup(name);
    if (group < 0)
        return names;
    for (const Entry &entry : entriesOf(m_document, m_catalogue)) {
        if (entry.sortGroup == group && entry.name != name)
            names.append(entry.name);
    }
    return names;
}

// With orders 3 and 5 in the group, a new top entry gets 2 and a new bottom entry gets 6. In a
// group with no other entry it gets 0.
bool CatalogueOrdering::pinTo(const QString &name, int group)
{
    Entry *entry = entryOf(m_document, m_catalogue, name);
    if (!entry)
        return false;
    // A new top entry goes above the first one, a new bottom entry below the
    // last one.
    bool found = false;
    // Starts at the opposite extreme so that the first entry compared replaces it.
    int edge = group == ScreenplayDocument::TopGroup ? INT_MAX : INT_MIN;
    for (const Entry &other : entriesOf(m_document, m_catalogue)) {
        // The entry's own order is left out, so pinning it again measures against the others only.
        if (other.sortGroup != group || other.name == name)
            continue;
        found = true;
        edge = group == ScreenplayDocument::TopGroup ? std::min(edge, other.manualOrder)
                                                     : std::max(edge, other.manualOrder);
    }
    entry->sortGroup = group;
    if (!found)
        entry->manualOrder = 0;
    else
        entry->manualOrder = group == ScreenplayDocument::TopGroup ? edge - 1 : edge + 1;
    sort();
    return true;
}

bool CatalogueOrdering::moveToTop(const QString &name)
{
    return pinTo(name, ScreenplayDocument::TopGroup);
}

bool CatalogueOrdering::moveToBottom(const QString &name)
{
    return pinTo(name, ScreenplayDocument::BottomGroup);
}

bool CatalogueOrdering::returnToAutomatic(const QString &name)
{
    Entry *entry = entryOf(m_document, m_catalogue, name);
    if (!entry)
        return false;
    entry->sortGroup = ScreenplayDocument::AutomaticGroup;
    // Clears the manual position, so none is left over from the group the entry was in.
    entry->manualOrder = 0;
    sort();
    return true;
}

// Both entries must exist, differ and share a group. With A 0, B 1 and C 2, placing C before B
// moves B to 2 and gives C 1, for the order A, C, B.
bool CatalogueOrdering::placeBeside(const QString &name, const QString &target, bool after)
{
    Entry *entry = entryOf(m_document, m_catalogue, name);
    const Entry *targetEntry = entryOf(m_document, m_catalogue, target);
    if (!entry || !targetEntry || name == target || entry->sortGroup != targetEntry->sortGroup)
        return false;
    const int group = entry->sortGroup;
    // Copied before the shift, because placing before the target raises the target's own order
    // too.
    const int targetOrder = targetEntry->manualOrder;
    // Open a gap by shifting the later entries; the group is never
    // renumbered.
    QStringList shifted;
    for (const Entry &other : entriesOf(m_document, m_catalogue)) {
        if (other.sortGroup != group || other.name == name)
            continue;
        // Placing after leaves the target and entries of equal order where they are; placing
        // before moves them up as well.
        if (after ? other.manualOrder > targetOrder : other.manualOrder >= targetOrder)
            shifted.append(other.name);
    }
    // The walk above sees const entries, so the changes are made here by name once it is over.
    for (const QString &other : std::as_const(shifted))
        ++entryOf(m_document, m_catalogue, other)->manualOrder;
    // Looked up again so that the write does not rely on a pointer taken before the other lookups.
    entry = entryOf(m_document, m_catalogue, name);
    entry->manualOrder = after ? targetOrder + 1 : targetOrder;
    sort();
    return true;
}

bool CatalogueOrdering::moveBefore(const QString &name, const QString &target)
{
    return placeBeside(name, target, false);
}

bool CatalogueOrdering::moveAfter(const QString &name, const QString &target)
{
    return placeBeside(name, target, true);
}
