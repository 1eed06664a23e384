/*
 * Walks a project's stored data and adds one line of text to a shared list for each broken rule it
 * meets, going on afterwards where it can. Block ids come first, then the ids of other kinds, then
 * the production records, whose references are looked up in sets gathered from the records
 * themselves. The checkers hold content, records and list by reference, so these must outlive a
 * run. Outside the block ids, a counter of 0 means there is nothing to compare with. For a locked
 * script open in the editor, a last pass compares the scene of each occurrence with the headings
 * before its block.
 */
#include "support/projectinvariants.h"

#include "editing/sceneheadingtext.h"
#include "files/projectfilecontent.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

using Production = ProductionData;
using Tag = ProductionData::ProductionTag;
using Occurrence = ProductionData::ProductionTagOccurrence;

QString shown(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Where a block of the project stands.
struct Place
{
    // Points into the content's own lists, so a map of places is good only while that content
    // lives unchanged.
    const ScreenplayBlock *block = nullptr;
    QString list;
    bool settled = true; // its list no longer changes: not a revision being written
};

// Every block of the script lists, by id; the first of an id wins.
QHash<int, Place> scriptBlocks(const ProjectFileContent &content)
{
    QHash<int, Place> places;
    auto add = [&places](const QList<ScreenplayBlock> &blocks, const QString &list, bool settled) {
        for (const ScreenplayBlock &block : blocks) {
            if (!places.contains(block.blockId()))
                places.insert(block.blockId(), {&block, list, settled});
        }
    };
    // The main script goes in first, so an id that stands both there and in a revision keeps its
    // main-script place. A locked revision counts as settled, an unlocked one does not.
    add(content.blocks, QStringLiteral("the main script"), true);
    for (const ScreenplayRevision &revision : content.revisions)
        add(revision.blocks, QStringLiteral("revision %1").arg(revision.id), revision.locked);
    return places;
}

// ---- blocks ------------------------------------------------------------------

class BlockIds
{
public:
    // One object has to see all the lists of a project: only then does m_seen find an id shared
    // between, say, the main script and a hidden ALT.
    BlockIds(int nextBlockId, QStringList &out) : m_next(nextBlockId), m_out(out) {}

    void use(const QList<ScreenplayBlock> &blocks, const QString &where)
    {
        for (const ScreenplayBlock &block : blocks)
            use(block.blockId(), where);
    }

    void useColumns(const QHash<int, DualDialogueData> &columns, const QString &where)
    {
        // QHash gives its keys in no fixed order; sorting them keeps the order of the reported
        // lines steady. The key itself is not counted as a use here, only the blocks in the two
        // columns.
        QList<int> keys = columns.keys();
        std::sort(keys.begin(), keys.end());
        for (int key : keys) {
            const QString column = QStringLiteral("%1 (columns of dual dialogue %2)").arg(where).arg(key);
            use(columns.value(key).left, column);
            use(columns.value(key).right, column);
        }
    }

private:
    void use(int id, const QString &where)
    {
        // With a next id of 10, ids 1 to 9 pass, while 0 and 10 are reported. A bad id is still
        // recorded below, so its double use shows up too.
        if (id <= 0 || id >= m_next)
            m_out << QStringLiteral("block id %1 in %2 is outside 1..%3").arg(id).arg(where).arg(m_next - 1);
        // The first place stays in m_seen, so a third use is reported against the first and not
        // the second.
        const auto found = m_seen.constFind(id);
        if (found != m_seen.constEnd())
            m_out << QStringLiteral("block id %1 is used in %2 and in %3").arg(id).arg(*found, where);
        else
            m_seen.insert(id, where);
    }

    int m_next;
    QStringList &m_out;
    QHash<int, QString> m_seen;
};

void checkBlockIds(const ProjectFileContent &content, QStringList &out)
{
    BlockIds ids(content.nextBlockId, out);
    ids.use(content.blocks, QStringLiteral("the main script"));
    ids.useColumns(content.dualDialogues, QStringLiteral("the script"));
    for (const ScreenplayRevision &revision : content.revisions)
        ids.use(revision.blocks, QStringLiteral("revision %1").arg(revision.id));
    for (const AltRail::AltMarker &marker : content.altMarkers) {
        for (const AltRail::Alt &alt : marker.alts) {
            // An active ALT is passed over, so blocks stored with it never count as a second use
            // of an id.
            if (alt.active)
                continue;
            const QString where = QStringLiteral("hidden ALT %1").arg(alt.id);
            ids.use(alt.blocks, where);
            ids.useColumns(alt.dualDialogues, where);
        }
    }
}

// ---- other ids ------------------------------------------------------------------

// Ids of one kind: each once, none below `lowest`, none at or past `next`
// (0: no counter to compare with).
class KindIds
{
public:
    KindIds(const char *kind, int lowest, int next, QStringList &out)
        : m_kind(QLatin1String(kind)), m_lowest(lowest), m_next(next), m_out(out)
    {
    }

    void use(int id)
    {
        // The three tests are independent and one id can fail several: with lowest 1 and next 3,
        // two records of id 3 give two lines about the next id and one about the double use.
        if (id < m_lowest)
            m_out << QStringLiteral("%1 id %2 is below %3").arg(m_kind).arg(id).arg(m_lowest);
        if (m_next > 0 && id >= m_next)
            m_out << QStringLiteral("%1 id %2 is not below the next %1 id %3").arg(m_kind).arg(id).arg(m_next);
        if (m_seen.contains(id))
            m_out << QStringLiteral("%1 id %2 is used twice").arg(m_kind).arg(id);
        m_seen.insert(id);
    }

private:
    QString m_kind;
    int m_lowest;
    int m_next;
    QStringList &m_out;
    QSet<int> m_seen;
};

struct Counters
{
    // 0 stands for a counter that is not known; KindIds then drops its upper bound.
    int alt = 0;
    int revision = 0;
    int release = 0;
};

void checkOtherIds(const ProjectFileContent &content, const Counters &counters, QStringList &out)
{
    // The beat counter comes with the content, unlike the three in Counters. Without it the 0
    // turns the upper bound off.
    KindIds beats("beat", 0, content.hasBeatIdCounter ? content.nextBeatId : 0, out);
    for (const BeatData &beat : content.beats)
        beats.use(beat.id);
    KindIds alts("ALT", 0, counters.alt, out);
    for (const AltRail::AltMarker &marker : content.altMarkers) {
        for (const AltRail::Alt &alt : marker.alts)
            alts.use(alt.id);
    }
    // Revisions and releases count from 1, while 0 is a good id for a beat or an ALT.
    KindIds revisions("revision", 1, counters.revision, out);
    for (const ScreenplayRevision &revision : content.revisions) {
        revisions.use(revision.id);
        if (revision.blocks.isEmpty())
            out << QStringLiteral("revision %1 holds no block").arg(revision.id);
    }
    KindIds releases("release", 1, counters.release, out);
    for (const ScreenplayRevisionRelease &release : content.revisionReleases)
        releases.use(release.id);
}

Counters countersOf(const ScreenplayEditor &editor)
{
    // An editor without an ALT rail or a document leaves the matching counters at 0, so those ids
    // lose their upper bound instead of being reported against a counter that is not there.
    Counters counters;
    if (const AltRail *rail = editor.altRail())
        counters.alt = rail->nextAltId();
    if (const ScreenplayDocument *document = editor.document()) {
        counters.revision = document->nextRevisionId();
        counters.release = document->nextRevisionReleaseId();
    }
    return counters;
}

// ---- production records ------------------------------------------------------

// Ids above 0, each once in its kind.
template<typename Record>
QSet<int> checkIds(const QList<Record> &records, const char *kind, QStringList &out)
{
    // The set also takes in ids that are too low or doubled, so a reference to such a record is
    // not reported as missing on top.
    QSet<int> ids;
    for (const Record &record : records) {
        if (record.id <= 0)
            out << QStringLiteral("%1 id %2 is not above 0").arg(QLatin1String(kind)).arg(record.id);
        if (ids.contains(record.id))
            out << QStringLiteral("%1 id %2 is used twice").arg(QLatin1String(kind)).arg(record.id);
        ids.insert(record.id);
    }
    return ids;
}

void checkDepartmentsNamed(const QList<int> &departmentIds, const QSet<int> &departments,
                           const QString &holder, QStringList &out)
{
    for (int id : departmentIds) {
        if (!departments.contains(id))
            out << QStringLiteral("%1 holds department %2, which does not exist").arg(holder).arg(id);
    }
}

const Production::ProductionItem *findItem(const Production &production, int itemId)
{
    for (const Production::ProductionItem &item : production.items()) {
        if (item.id == itemId)
            return &item;
    }
    return nullptr;
}

class ProductionChecks
{
public:
    // The index of blocks is built once, here, and points into the content, which must not change
    // before run() ends.
    ProductionChecks(const ProjectFileContent &content, const Production &production, QStringList &out)
        : m_content(content), m_production(production), m_out(out), m_blocks(scriptBlocks(content))
    {
    }

    void run()
    {
        // These three sets must be filled before the checks below look references up in them; with
        // empty sets every reference would be reported as missing. The sets of people and tags are
        // dropped, since nothing here refers to either by id.
        m_departments = checkIds(m_production.departments(), "department", m_out);
        m_items = checkIds(m_production.items(), "item", m_out);
        m_fields = checkIds(m_production.fields(), "field", m_out);
        checkIds(m_production.people(), "person", m_out);
        checkIds(m_production.tags(), "tag", m_out);
        for (const Production::Person &person : m_production.people())
            checkDepartmentsNamed(person.departmentIds, m_departments,
                                  QStringLiteral("person %1").arg(person.id), m_out);
        for (const Production::ProductionItem &item : m_production.items())
            checkDepartmentsNamed(item.departmentIds, m_departments,
                                  QStringLiteral("item %1").arg(item.id), m_out);
        checkValues();
        checkSceneNotes();
        checkScenes();
        // Scene and text are compared exactly, case included: "Gun" and "gun" in scene 12 are two
        // entries here, although checkOccurrence() ignores case.
        QSet<QPair<int, QString>> tagged;
        for (const Tag &tag : m_production.tags()) {
            if (tagged.contains({tag.sceneBlockId, tag.text}))
                m_out << QStringLiteral("two tags of %1 in scene %2").arg(shown(tag.text)).arg(tag.sceneBlockId);
            tagged.insert({tag.sceneBlockId, tag.text});
            checkTag(tag);
        }
    }

private:
    QString tagName(const Tag &tag) const
    {
        return QStringLiteral("tag %1 (%2, scene %3)").arg(tag.id).arg(shown(tag.text)).arg(tag.sceneBlockId);
    }

    // An id without a block in the script lists gives false, just like a block of another type.
    bool isHeading(int blockId) const
    {
        const auto found = m_blocks.constFind(blockId);
        return found != m_blocks.constEnd() && found->block->type() == SceneHeading;
    }

    // On a locked script a scene is named by its first heading, which exists.
    void checkSceneNamed(int sceneBlockId, const QString &holder)
    {
        if (!m_content.scriptLocked)
            return;
        // If heading 40 is a revised copy of heading 12, sceneIdentity(40) gives 12 and a holder
        // that names 40 is reported. An id that is its own identity must still be a heading of the
        // script, which the second branch tests. So one name gives at most one line.
        const int identity = m_production.sceneIdentity(sceneBlockId);
        if (identity != sceneBlockId)
            m_out << QStringLiteral("%1 names scene %2 by a revised copy of its heading %3")
                         .arg(holder).arg(sceneBlockId).arg(identity);
        else if (!isHeading(sceneBlockId))
            m_out << QStringLiteral("%1 names scene %2, which is no heading of the script")
                         .arg(holder).arg(sceneBlockId);
    }

    void checkValues()
    {
        // Item and field count together: item 3 may have values for fields 1 and 2, but a second
        // value for field 1 is reported.
        QSet<QPair<int, int>> pairs;
        for (const Production::ProductionItemField &value : m_production.itemFields()) {
            const QString name = QStringLiteral("the value of field %1 for item %2").arg(value.fieldId).arg(value.itemId);
            if (!m_items.contains(value.itemId))
                m_out << name + QStringLiteral(" names an item that does not exist");
            if (!m_fields.contains(value.fieldId))
                m_out << name + QStringLiteral(" names a field that does not exist");
            if (pairs.contains({value.itemId, value.fieldId}))
                m_out << name + QStringLiteral(" is stored twice");
            pairs.insert({value.itemId, value.fieldId});
        }
    }

    void checkSceneNotes()
    {
        QSet<QPair<int, int>> pairs;
        for (const Production::ProductionSceneItem &note : m_production.sceneItems()) {
            const QString name = QStringLiteral("the note of item %1 in scene %2").arg(note.itemId).arg(note.sceneBlockId);
            if (!m_items.contains(note.itemId))
                m_out << name + QStringLiteral(" names an item that does not exist");
            if (pairs.contains({note.sceneBlockId, note.itemId}))
                m_out << name + QStringLiteral(" is stored twice");
            pairs.insert({note.sceneBlockId, note.itemId});
            checkSceneNamed(note.sceneBlockId, name);
        }
    }

    void checkScenes()
    {
        QSet<int> blocks;
        for (const Production::ProductionScene &scene : m_production.scenes()) {
            // One line covers a bad number and a bad block id, with the suffix printed right after
            // the number, as in "12A". Numbers of different blocks are not compared with each
            // other.
            if (scene.sceneBlockId <= 0 || scene.number <= 0)
                m_out << QStringLiteral("scene number %1%2 of block %3 is not above 0")
                             .arg(scene.number).arg(scene.suffix).arg(scene.sceneBlockId);
            if (blocks.contains(scene.sceneBlockId))
                m_out << QStringLiteral("block %1 has two production numbers").arg(scene.sceneBlockId);
            blocks.insert(scene.sceneBlockId);
        }
    }

    void checkTag(const Tag &tag)
    {
        const QString name = tagName(tag);
        if (tag.text.trimmed().isEmpty())
            m_out << name + QStringLiteral(" has no text");
        checkDepartmentsNamed(tag.departmentIds, m_departments, name, m_out);
        const Production::ProductionItem *item = findItem(m_production, tag.itemId);
        if (!item) {
            m_out << QStringLiteral("%1 names item %2, which does not exist").arg(name).arg(tag.itemId);
        } else {
            // The tag's departments must be a subset of the item's: an item with 1, 2 and 3
            // accepts a tag with 1 and 3, while 4 on the tag is reported. A department that only
            // the item holds breaks no rule.
            for (int id : tag.departmentIds) {
                if (!item->departmentIds.contains(id))
                    m_out << QStringLiteral("%1 holds department %2, which its item %3 does not")
                                 .arg(name).arg(id).arg(item->id);
            }
        }
        checkSceneNamed(tag.sceneBlockId, name);
        if (!m_content.scriptLocked) {
            // One line stands for all the tag's occurrences, and the checks of their places are
            // left out.
            if (!tag.occurrences.isEmpty())
                m_out << name + QStringLiteral(" holds occurrences on an unlocked script");
            return;
        }
        QSet<QString> places;
        for (const Occurrence &occurrence : tag.occurrences) {
            // The key takes in block, start and length, as in "40:5+3", so "40:5+4" is another
            // place even though the two overlap.
            const QString place = QStringLiteral("%1:%2+%3")
                                      .arg(occurrence.blockId).arg(occurrence.startIndex).arg(occurrence.length);
            if (places.contains(place))
                m_out << QStringLiteral("%1 holds the place %2 twice").arg(name, place);
            places.insert(place);
            checkOccurrence(tag, occurrence);
        }
    }

    void checkOccurrence(const Tag &tag, const Occurrence &occurrence)
    {
        const QString name = QStringLiteral("the occurrence %1:%2+%3 of %4")
                                 .arg(occurrence.blockId).arg(occurrence.startIndex).arg(occurrence.length)
                                 .arg(tagName(tag));
        if (occurrence.sceneBlockId != tag.sceneBlockId)
            m_out << QStringLiteral("%1 is filed under scene %2").arg(name).arg(occurrence.sceneBlockId);
        const auto found = m_blocks.constFind(occurrence.blockId);
        // Without the block there is no text to measure or compare, so the checks of this
        // occurrence end here.
        if (found == m_blocks.constEnd()) {
            m_out << name + QStringLiteral(" names a block that is not in the script");
            return;
        }
        if (!found->settled)
            return; // its revision is still being written; its lock settles it
        const QString &text = found->block->text();
        // The sum is made in 64 bits, since a bad start near the top of int plus a length would
        // overflow. In a text of 12 characters, start 9 with length 3 ends at 12 and fits; start
        // 10 ends at 13 and is reported.
        const qint64 end = qint64(occurrence.startIndex) + occurrence.length;
        // The bounds are tested first, so that mid() below cuts a piece of the full length. The
        // comparison ignores case: a tag "Gun" may stand on "GUN".
        if (occurrence.startIndex < 0 || occurrence.length < 1 || end > text.size())
            m_out << QStringLiteral("%1 lies outside the text of its block in %2").arg(name, found->list);
        else if (text.mid(occurrence.startIndex, occurrence.length).compare(tag.text, Qt::CaseInsensitive) != 0)
            m_out << QStringLiteral("%1 stands on %2 in %3").arg(name)
                         .arg(shown(text.mid(occurrence.startIndex, occurrence.length)), found->list);
    }

    const ProjectFileContent &m_content;
    const Production &m_production;
    QStringList &m_out;
    QHash<int, Place> m_blocks;
    QSet<int> m_departments;
    QSet<int> m_items;
    QSet<int> m_fields;
};

// ---- scenes of occurrences -----------------------------------------------------

// The scene each block of a list stands in. A block belongs to the scene in
// force (set by the last heading that opens a scene: a qualified one or one
// with a production number); at the lock a tag's places are also looked for
// from its own heading to the next heading of any kind, so the last heading
// before the block names its scene as well.
struct SceneOfBlock
{
    // Both hold scene identities, not the ids of revised heading copies. 0 means that no such
    // heading has come yet.
    int inForce = 0;
    int lastHeading = 0;
};

QHash<int, SceneOfBlock> scenesOfBlocks(const QList<ScreenplayBlock> &blocks, const Production &production)
{
    QHash<int, SceneOfBlock> scenes;
    SceneOfBlock current;
    for (const ScreenplayBlock &block : blocks) {
        if (block.type() == SceneHeading) {
            const int identity = production.sceneIdentity(block.blockId());
            current.lastHeading = identity;
            // Say heading 10 opens a scene and heading 14, neither qualified nor numbered, follows
            // it: block 15 then gets inForce 10 and lastHeading 14.
            if (SceneHeadingText::isQualified(block.text()) || production.isProductionScene(block.blockId()))
                current.inForce = identity;
            // Headings get no entry in the map, so checkOccurrenceScenes() passes over occurrences
            // that stand in one.
            continue;
        }
        if (!scenes.contains(block.blockId()))
            scenes.insert(block.blockId(), current);
    }
    return scenes;
}

// ownBlocks limits the check to the places this list answers for. The whole list is walked all the
// same, since the heading that sets the scene of such a block may lie outside that set.
void checkOccurrenceScenes(const QList<ScreenplayBlock> &blocks, const QSet<int> &ownBlocks,
                           const QString &where, const Production &production, QStringList &out)
{
    const QHash<int, SceneOfBlock> scenes = scenesOfBlocks(blocks, production);
    for (const Tag &tag : production.tags()) {
        for (const Occurrence &occurrence : tag.occurrences) {
            if (!ownBlocks.contains(occurrence.blockId))
                continue;
            const auto found = scenes.constFind(occurrence.blockId);
            if (found == scenes.constEnd())
                continue;
            // Either scene will do: with inForce 10 and lastHeading 14, an occurrence filed under
            // 10 or 14 passes and one under 7 is reported. The message names the scene in force.
            if (occurrence.sceneBlockId != found->inForce && occurrence.sceneBlockId != found->lastHeading)
                out << QStringLiteral("the occurrence %1:%2 of tag %3 (%4) is filed under scene %5 but stands "
                                      "in scene %6 in %7")
                           .arg(occurrence.blockId).arg(occurrence.startIndex).arg(tag.id)
                           .arg(shown(tag.text)).arg(occurrence.sceneBlockId).arg(found->inForce).arg(where);
        }
    }
}

QSet<int> idsOf(const QList<ScreenplayBlock> &blocks)
{
    QSet<int> ids;
    for (const ScreenplayBlock &block : blocks)
        ids.insert(block.blockId());
    return ids;
}

// Every rule a file can hold; the counters the file does not store come
// from the open project when there is one.
QStringList checked(const ProjectFileContent &content, const ProductionData &production, const Counters &counters)
{
    QStringList out;
    checkBlockIds(content, out);
    checkOtherIds(content, counters, out);
    ProductionChecks(content, production, out).run();
    return out;
}

} // namespace

namespace ProjectInvariants {

QStringList violations(const ProjectFileContent &content, const ProductionData &production)
{
    // With these counters at 0, ALT, revision and release ids are checked for their lowest value
    // and for double use, but against no upper bound. The next block id comes with the content and
    // still applies.
    return checked(content, production, Counters());
}

QStringList idViolations(const ScreenplayEditor &editor)
{
    const ProjectFileContent content = editor.projectFileContent();
    QStringList out;
    checkBlockIds(content, out);
    checkOtherIds(content, countersOf(editor), out);
    // Without a document the production ids are skipped and no line says so, whereas violations()
    // reports the lack. The sets checkIds() returns go unused, because references between records
    // are not checked here.
    if (const ScreenplayDocument *document = editor.document()) {
        const ProductionData &production = *document->productionData();
        checkIds(production.departments(), "department", out);
        checkIds(production.items(), "item", out);
        checkIds(production.fields(), "field", out);
        checkIds(production.people(), "person", out);
        checkIds(production.tags(), "tag", out);
    }
    return out;
}

QStringList violations(ScreenplayEditor &editor)
{
    const ScreenplayDocument *document = editor.document();
    if (!document)
        return {QStringLiteral("the editor has no document")};
    const ProjectFileContent content = editor.projectFileContent();
    const ProductionData &production = *document->productionData();
    QStringList out = checked(content, production, countersOf(editor));
    // checked() has already reported any occurrence held on an unlocked script, so there are no
    // scenes to compare.
    if (!content.scriptLocked)
        return out;

    // The main script's places stand where the lock found them; a revised
    // page's places stand where the latest revisions put that page.
    const QSet<int> mainIds = idsOf(content.blocks);
    checkOccurrenceScenes(content.blocks, mainIds, QStringLiteral("the script as locked"), production, out);
    const QList<ScreenplayBlock> latest = editor.latestRevisionScreenplayBlocks();
    // Blocks of the main script are taken out, since the pass above judged them in their locked
    // order. If the lock had blocks 1 to 20 and a revised page puts 31 and 32 in place of 7, just
    // 31 and 32 are checked here. A revision's block that is no longer in the latest pages is in
    // neither set, so its scene is not compared.
    checkOccurrenceScenes(latest, idsOf(latest) - mainIds, QStringLiteral("the latest revisions"),
                          production, out);
    return out;
}

QString report(const QStringList &violations)
{
    return violations.join(QLatin1Char('\n'));
}

} // namespace ProjectInvariants
