// Keeping the production data's references whole: a scene is named by its
// first heading (a revised page's copy of a heading is the same scene),
// every tag stands for an item that exists, and no record names an item, a
// field or a department that is gone.
#include "production/productiondata.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>

namespace {

using Tag = ProductionData::ProductionTag;
using Occurrence = ProductionData::ProductionTagOccurrence;

template <typename Record>
QSet<int> idsOf(const QList<Record> &records)
{
    QSet<int> ids;
    for (const Record &record : records)
        ids.insert(record.id);
    return ids;
}

void appendMissing(QList<int> &into, const QList<int> &from)
{
    for (int id : from) {
        if (!into.contains(id))
            into.append(id);
    }
}

// The tags of `tags` by scene and text, for joining.
class TagIndex
{
public:
    explicit TagIndex(QList<Tag> &tags) : m_tags(tags)
    {
        for (int i = 0; i < m_tags.size(); ++i)
            m_index.insert({m_tags.at(i).sceneBlockId, m_tags.at(i).text}, i);
    }
    int find(int sceneBlockId, const QString &text) const
    {
        return m_index.value({sceneBlockId, text}, -1);
    }
    void add(const Tag &tag)
    {
        m_index.insert({tag.sceneBlockId, tag.text}, int(m_tags.size()));
        m_tags.append(tag);
    }

private:
    QList<Tag> &m_tags;
    QHash<QPair<int, QString>, int> m_index;
};

} // namespace

int ProductionData::tagIndexFor(int sceneBlockId, const QString &text, int itemId,
                                const QList<int> &departmentIds)
{
    for (int i = 0; i < m_tags.size(); ++i) {
        if (m_tags.at(i).sceneBlockId == sceneBlockId && m_tags.at(i).text == text)
            return i;
    }
    ProductionTag fresh;
    fresh.itemId = itemId;
    fresh.sceneBlockId = sceneBlockId;
    fresh.text = text;
    fresh.departmentIds = departmentIds;
    addTag(fresh);
    return int(m_tags.size()) - 1;
}

void ProductionData::addTagOccurrence(const QString &text, int itemId, const QList<int> &departmentIds,
                                      const ProductionTagOccurrence &occurrence)
{
    if (occurrence.sceneBlockId <= 0 || text.isEmpty())
        return;
    const int index = tagIndexFor(occurrence.sceneBlockId, text, itemId, departmentIds);
    addOccurrenceOnce(m_tags[index].occurrences, occurrence);
}

QHash<int, int> ProductionData::sceneIdentities() const
{
    QHash<int, int> identities;
    QHash<QPair<int, QString>, int> first;
    for (const ProductionScene &scene : m_scenes) {
        const QPair<int, QString> number{scene.number, scene.suffix};
        if (!first.contains(number))
            first.insert(number, scene.sceneBlockId);
        if (!identities.contains(scene.sceneBlockId))
            identities.insert(scene.sceneBlockId, first.value(number));
    }
    return identities;
}

// Every record that names a scene names it by the scene's first heading; a
// tag's places stand under the tag of their own scene; tags that come
// together by this are joined into the first.
void ProductionData::fileUnderSceneIdentities()
{
    const QHash<int, int> identities = sceneIdentities();
    auto sceneIdentity = [&identities](int id) { return identities.value(id, id); };
    QList<ProductionTag> tags;
    TagIndex index(tags);
    for (const ProductionTag &read : std::as_const(m_tags)) {
        ProductionTag tag = read;
        tag.sceneBlockId = sceneIdentity(tag.sceneBlockId);
        tag.occurrences.clear();
        QList<ProductionTagOccurrence> elsewhere;
        for (ProductionTagOccurrence occurrence : read.occurrences) {
            occurrence.sceneBlockId = sceneIdentity(occurrence.sceneBlockId);
            // A place filed under no scene belongs to no breakdown.
            if (occurrence.sceneBlockId == tag.sceneBlockId)
                addOccurrenceOnce(tag.occurrences, occurrence);
            else if (occurrence.sceneBlockId > 0)
                elsewhere.append(occurrence);
        }
        const int same = index.find(tag.sceneBlockId, tag.text);
        if (same < 0) {
            index.add(tag);
        } else {
            ProductionTag &first = tags[same];
            if (first.itemId <= 0)
                first.itemId = tag.itemId;
            appendMissing(first.departmentIds, tag.departmentIds);
            for (const ProductionTagOccurrence &occurrence : std::as_const(tag.occurrences))
                addOccurrenceOnce(first.occurrences, occurrence);
        }
        for (const ProductionTagOccurrence &occurrence : std::as_const(elsewhere)) {
            int at = index.find(occurrence.sceneBlockId, tag.text);
            if (at < 0) {
                ProductionTag moved = tag;
                moved.id = m_nextTagId;
                if (m_nextTagId < INT_MAX)
                    ++m_nextTagId;
                moved.sceneBlockId = occurrence.sceneBlockId;
                moved.occurrences.clear();
                index.add(moved);
                at = int(tags.size()) - 1;
            }
            addOccurrenceOnce(tags[at].occurrences, occurrence);
        }
    }
    m_tags = tags;
    fileSceneNotesUnder(identities);
}

// A scene note names its scene by the first heading; two notes of one item
// that come together by this keep the first that says something.
void ProductionData::fileSceneNotesUnder(const QHash<int, int> &identities)
{
    QList<ProductionSceneItem> notes;
    QHash<QPair<int, int>, int> noteIndex;
    for (ProductionSceneItem note : std::as_const(m_sceneItems)) {
        note.sceneBlockId = identities.value(note.sceneBlockId, note.sceneBlockId);
        const QPair<int, int> pair{note.sceneBlockId, note.itemId};
        const int same = noteIndex.value(pair, -1);
        if (same < 0) {
            noteIndex.insert(pair, int(notes.size()));
            notes.append(note);
        } else if (notes.at(same).note.trimmed().isEmpty()) {
            notes[same].note = note.note;
        }
    }
    m_sceneItems = notes;
}

// Tags without an item take the item named like their text; a tag whose
// item went away brings it back under its id, so the values and notes that
// still name it show again. Such an item holds the departments of its tags.
void ProductionData::giveEveryTagAnItem()
{
    QHash<int, int> itemIndex;
    for (int i = 0; i < m_items.size(); ++i)
        itemIndex.insert(m_items.at(i).id, i);
    QSet<int> given;
    for (ProductionTag &tag : m_tags) {
        if (tag.itemId > 0 && itemIndex.contains(tag.itemId) && !given.contains(tag.itemId))
            continue;
        if (tag.text.trimmed().isEmpty())
            continue;
        if (tag.itemId > 0 && !itemIndex.contains(tag.itemId)) {
            ProductionItem item;
            item.id = tag.itemId;
            item.name = tag.text.trimmed();
            m_items.append(item);
        } else if (tag.itemId <= 0) {
            tag.itemId = findOrCreateItem(tag.text);
        }
        if (!itemIndex.contains(tag.itemId))
            itemIndex.insert(m_items.last().id, int(m_items.size()) - 1);
        given.insert(tag.itemId);
        appendMissing(m_items[itemIndex.value(tag.itemId)].departmentIds, tag.departmentIds);
    }
}

// Values and scene notes go with their item (and a value with its field);
// each pair keeps its first record.
void ProductionData::dropRecordsOfGoneItems()
{
    const QSet<int> items = idsOf(m_items);
    const QSet<int> fields = idsOf(m_fields);
    QSet<QPair<int, int>> valued;
    m_itemFields.erase(std::remove_if(m_itemFields.begin(), m_itemFields.end(),
                                      [&](const ProductionItemField &value) {
                                          const QPair<int, int> pair{value.itemId, value.fieldId};
                                          const bool keep = items.contains(value.itemId)
                                              && fields.contains(value.fieldId) && !valued.contains(pair);
                                          valued.insert(pair);
                                          return !keep;
                                      }),
                       m_itemFields.end());
    QSet<QPair<int, int>> noted;
    m_sceneItems.erase(std::remove_if(m_sceneItems.begin(), m_sceneItems.end(),
                                      [&](const ProductionSceneItem &note) {
                                          const QPair<int, int> pair{note.sceneBlockId, note.itemId};
                                          const bool keep = items.contains(note.itemId) && !noted.contains(pair);
                                          noted.insert(pair);
                                          return !keep;
                                      }),
                       m_sceneItems.end());
}

void ProductionData::keepReferencesWhole()
{
    fileUnderSceneIdentities();
    giveEveryTagAnItem();
    dropRecordsOfGoneItems();
}

void ProductionData::moveScenesTo(const QList<int> &headingBlockIds)
{
    const QHash<int, int> identities = sceneIdentities();
    auto sceneIdentity = [&identities](int id) { return identities.value(id, id); };
    QHash<int, int> headingOf;
    for (int id : headingBlockIds) {
        const int identity = sceneIdentity(id);
        if (!headingOf.contains(identity))
            headingOf.insert(identity, id);
    }
    auto moved = [&](int sceneBlockId) { return headingOf.value(sceneIdentity(sceneBlockId), 0); };
    QList<ProductionTag> tags;
    for (ProductionTag tag : std::as_const(m_tags)) {
        tag.sceneBlockId = moved(tag.sceneBlockId);
        if (tag.sceneBlockId <= 0)
            continue;
        for (ProductionTagOccurrence &occurrence : tag.occurrences)
            occurrence.sceneBlockId = tag.sceneBlockId;
        tags.append(tag);
    }
    m_tags = tags;
    QList<ProductionSceneItem> notes;
    for (ProductionSceneItem note : std::as_const(m_sceneItems)) {
        note.sceneBlockId = moved(note.sceneBlockId);
        if (note.sceneBlockId > 0)
            notes.append(note);
    }
    m_sceneItems = notes;
}
