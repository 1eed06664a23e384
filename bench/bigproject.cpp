/*
 * Builds a synthetic project of a requested size and hands it to the project file writer. The
 * script comes first: it is generated, laid out in a temporary editor and cut to whole pages,
 * which yields the page starts, scene ranges and next free block id kept in members. Revisions,
 * beats, ALTs and production data are derived from those, so they must come after it. Random picks
 * share one state, so an added or removed draw shifts the picks that follow.
 */
#include "bigproject.h"

#include "scriptgenerator.h"

#include "files/projectfilewriter.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QSet>

namespace {

const char *const kFirstNames[] = {"Ada", "Ben", "Clara", "Dev", "Elena", "Farid", "Grace", "Hugo",
                                   "Ines", "Jonas", "Kemi", "Luca", "Maya", "Nils", "Olga", "Pavel",
                                   "Quinn", "Rosa", "Sami", "Tara", "Umar", "Vera", "Wen", "Yusuf"};
const char *const kLastNames[] = {"Abara", "Becker", "Castillo", "Dubois", "Eriksen", "Fischer",
                                  "García", "Haddad", "Ivanova", "Jensen", "Kowalski", "Lindqvist",
                                  "Moreau", "Nakamura", "O'Brien", "Petrov", "Quist", "Rossi",
                                  "Santos", "Tanaka", "Ueda", "Varga", "Weber", "Zhou"};
const char *const kTitles[] = {"Coordinator", "Assistant", "Key", "Best Boy", "Buyer", "Supervisor",
                               "Driver", "Runner", "Designer", "Operator"};
// Entry r pairs with entry r of kReleaseColors, and the number of names sets the number of
// releases, so both arrays must grow together.
const char *const kReleaseNames[] = {"BLUE REVISION", "PINK REVISION", "YELLOW REVISION",
                                     "GREEN REVISION", "GOLDENROD REVISION", "BUFF REVISION",
                                     "SALMON REVISION", "CHERRY REVISION"};
const QRgb kReleaseColors[] = {0xff9fc5e8, 0xfff4c2d7, 0xfffff2a8, 0xffc9e7b8,
                               0xffe8c36a, 0xfff0dcb4, 0xfff7b69b, 0xffd96b7b};
constexpr int kCastSize = 60;

template <typename T, int N>
constexpr int count(T (&)[N])
{
    return N;
}

// Takes no random draw, so buildScript and buildCrew get the same name for the same index. Index 1
// gives BEN HADDAD, from first name 1 and last name 7.
QString castName(int index)
{
    return QString::fromUtf8(kFirstNames[index % count(kFirstNames)]).toUpper() + QLatin1Char(' ')
        + QString::fromUtf8(kLastNames[(index * 7) % count(kLastNames)]).toUpper();
}

} // namespace

// A 32-bit xorshift step. A state of zero would stay zero for ever, so m_state must start from
// another value.
quint32 BigProjectGenerator::next()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

QString BigProjectGenerator::personName()
{
    return QString::fromUtf8(kFirstNames[next() % count(kFirstNames)]) + QLatin1Char(' ')
        + QString::fromUtf8(kLastNames[next() % count(kLastNames)]);
}

bool BigProjectGenerator::write(const QString &path, const BigProjectSize &size, QString *errorString)
{
    ProjectFileContent content;
    ProductionData production;
    build(size, content, production);
    return ProjectFileWriter::writeFile(path, content, &production, errorString);
}

// A generator serves one build: buildScript appends to m_pageFirstBlock and m_scenes without
// clearing them.
void BigProjectGenerator::build(const BigProjectSize &size, ProjectFileContent &content,
                                ProductionData &production)
{
    buildScript(size, content);
    buildRevisions(size, content);
    buildBeats(size, content);
    buildAlts(size, content);
    buildProduction(size, content, production);
    content.scriptLocked = true;
    // Taken after the revisions and ALTs have drawn their block ids; read earlier, it would offer
    // ids already used in the file.
    content.nextBlockId = m_nextBlockId;
    content.titlePage.title = QStringLiteral("THE LONG SHOOT");
    content.titlePage.writtenBy = QStringLiteral("Written by\nA. Writer");
}

// The script of the usual mix with a cast of sixty, grown until it fills
// the pages asked for; each page's first block is kept for the revisions.
void BigProjectGenerator::buildScript(const BigProjectSize &size, ProjectFileContent &content)
{
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    GeneratedScript script;
    // Each round generates a whole new script from a fresh seed. The request grows by half the
    // shortfall, but by at least one page: wanting 100 and getting 90 raises it by 5, getting 99
    // raises it by 1.
    for (int asked = size.pages;; asked += std::max(1, (size.pages - editor.pageCount()) / 2)) {
        script = ScriptGenerator(next()).generate(asked);
        int scene = 0;
        // Speakers are renamed before the layout, so the page count includes the new names. Scene
        // number and old name length pick the cast index, so a speaker keeps one name within a
        // scene: a four-letter name in scene 10 gives (30 + 4) % 60 = 34.
        for (ScreenplayBlock &block : script.blocks) {
            if (block.type() == SceneHeading)
                ++scene;
            else if (block.type() == Character)
                block.setText(castName((scene * 3 + int(block.text().size())) % kCastSize));
        }
        editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
        if (editor.pageCount() >= size.pages)
            break;
    }
    // Whole pages only: the script ends with the page asked for.
    QList<int> pageOfBlock(script.blocks.size(), -1);
    // The first item listed for a block decides its page, so a block that runs over a page break
    // counts where it starts. Blocks without an item keep -1.
    for (const ScreenplayEditor::LayoutItem &item : editor.layoutItems()) {
        if (pageOfBlock.at(item.blockIndex) < 0)
            pageOfBlock[item.blockIndex] = item.page;
    }
    int end = int(script.blocks.size());
    for (int i = 0; i < script.blocks.size(); ++i) {
        if (pageOfBlock.at(i) >= size.pages) {
            end = i;
            break;
        }
        // A block is recorded when its page, counted from 0, has reached the list's size. Entry p
        // is thus the first block of page p, as long as some block starts on each page.
        if (pageOfBlock.at(i) >= m_pageFirstBlock.size())
            m_pageFirstBlock.append(i);
    }
    content.blocks = script.blocks.mid(0, end);
    for (const ScreenplayBlock &block : std::as_const(content.blocks)) {
        if (block.type() == DualDialogue)
            content.dualDialogues.insert(block.blockId(), script.dualDialogues.value(block.blockId()));
    }
    m_nextBlockId = script.nextBlockId;
    for (int i = 0; i < content.blocks.size(); ++i) {
        if (content.blocks.at(i).type() != SceneHeading)
            continue;
        // Scene ranges are half open. Each first reaches to the end of the script and is shortened
        // when the next heading turns up: headings at 0 and 12 in 30 blocks give 0 to 12 and 12 to
        // 30.
        if (!m_scenes.isEmpty())
            m_scenes.last().endIndex = i;
        m_scenes.append({i, int(content.blocks.size())});
    }
    content.estimatedSecondsPerPage = 55;
}

// Revisions of pages all through the script, each locked into one of eight
// releases; a page revised twice has its second revision made from the first.
void BigProjectGenerator::buildRevisions(const BigProjectSize &size, ProjectFileContent &content)
{
    const int releases = count(kReleaseNames);
    for (int r = 0; r < releases; ++r) {
        ScreenplayRevisionRelease release;
        release.id = r + 1;
        release.number = r + 1;
        release.color = QColor::fromRgba(kReleaseColors[r]);
        release.date = QDate(2026, 3, 1).addDays(7 * r);
        release.name = QString::fromLatin1(kReleaseNames[r]);
        content.revisionReleases.append(release);
    }
    const int pages = int(m_pageFirstBlock.size());
    QHash<int, int> lastRevisionOfPage;
    for (int r = 0; r < size.revisions && pages > 0; ++r) {
        // Steps of 37 scatter the revisions: with 120 pages they fall on indexes 0, 37, 74, 111,
        // 28. Every page gets one before any repeats, unless the page count is a multiple of 37.
        const int page = (r * 37) % pages;
        const int from = m_pageFirstBlock.at(page);
        const int to = page + 1 < pages ? m_pageFirstBlock.at(page + 1) : int(content.blocks.size());
        ScreenplayRevision revision;
        revision.id = r + 1;
        revision.pageNumber = page + 1;
        revision.revisionNumber = lastRevisionOfPage.contains(page) ? 2 : 1;
        revision.parentRevisionId = lastRevisionOfPage.value(page, 0);
        // Maps the revisions in order onto releases 1 to 8: of 40 revisions, the first five go to
        // release 1 and the last five to release 8.
        revision.releaseId = 1 + (r * releases) / std::max(1, size.revisions);
        revision.createdAt = QDateTime(QDate(2026, 3, 1).addDays(r / 4), QTime(10, 0));
        revision.lockedAt = revision.createdAt.addSecs(3600);
        revision.locked = true;
        for (int i = from; i < to; ++i) {
            ScreenplayBlock block = content.blocks.at(i);
            // A dual dialogue's content is found by block id in content.dualDialogues, and the
            // copy gets a new id with no entry there, so an Action takes its place. The id 0 is
            // replaced just below.
            if (block.type() == DualDialogue)
                block = ScreenplayBlock(0, Action, QStringLiteral("They talk over each other."));
            block.setBlockId(m_nextBlockId++);
            if (block.type() == Action)
                block.setText(block.text() + QStringLiteral(" Revised."));
            revision.blocks.append(block);
        }
        lastRevisionOfPage.insert(page, revision.id);
        content.revisions.append(revision);
    }
}

// A quarter of the beats on the rail, spread down the pages; the rest on
// the board only. Some set up a later beat, and five close the acts.
void BigProjectGenerator::buildBeats(const BigProjectSize &size, ProjectFileContent &content)
{
    const double pageHeight = 11.0 * 96 + 0.5 * 96;
    const double documentHeight = pageHeight * std::max(1, int(m_pageFirstBlock.size()));
    for (int i = 0; i < size.beats; ++i) {
        BeatData beat;
        beat.id = i + 1;
        // Every fourth beat goes on the rail. The act loop further down steps in fours to land on
        // such beats: with 100 beats the acts end at indexes 16, 36, 56, 76 and 96.
        beat.assigned = i % 4 == 0;
        if (beat.assigned)
            beat.manualTopY = documentHeight * (i / 4) / std::max(1, size.beats / 4);
        beat.height = 60 + range(0, 100);
        beat.title = QStringLiteral("Beat %1").arg(i + 1);
        beat.description = QStringLiteral("Something turns in the story, step %1.").arg(i + 1);
        beat.color = QColor::fromHsv((i * 37) % 360, 120, 230);
        // Ids are the index plus one, so payoff i + 8 is the beat seven places on, and the bound
        // makes sure that it exists. Beat 11 pays off in beat 18.
        beat.isSetup = i % 10 == 0 && i + 7 < size.beats;
        if (beat.isSetup)
            beat.payoffBeatId = i + 8;
        beat.timeAdjustmentSeconds = i % 13 == 0 ? 30 : 0;
        content.beats.append(beat);
    }
    // The acts end at rail beats a fifth of the way apart.
    for (int act = 1; act <= 5 && size.beats >= 20; ++act)
        content.beats[std::max(0, (act * size.beats / 20 - 1) * 4)].endsAct = act;
    content.nextBeatId = size.beats + 1;
}

// Two ALTs a marker: the Action in the script, active, and a parked
// alternative of one or two Actions.
void BigProjectGenerator::buildAlts(const BigProjectSize &size, ProjectFileContent &content)
{
    QList<int> actions;
    // Starts at 1 because a marker is anchored to the block before its Action.
    for (int i = 1; i < content.blocks.size(); ++i) {
        if (content.blocks.at(i).type() == Action)
            actions.append(i);
    }
    // Rounds up, so an odd count leaves the last marker without a parked alternative: 5 ALTs make
    // three markers holding ids 1 and 2, 3 and 4, and 5.
    const int markers = (size.alts + 1) / 2;
    int altId = 1;
    for (int m = 0; m < markers && !actions.isEmpty(); ++m) {
        // Spreads the markers evenly: 4 markers over 10 Actions take 0, 2, 5 and 7. Distinct
        // anchors need at least as many Actions as markers.
        const int index = actions.at((m * int(actions.size())) / markers);
        AltRail::AltMarker marker;
        marker.anchorBlockId = content.blocks.at(index - 1).blockId();
        AltRail::Alt live;
        live.id = altId++;
        live.name = QStringLiteral("Take %1").arg(m + 1);
        live.blockIds = {content.blocks.at(index).blockId()};
        marker.alts.append(live);
        if (altId <= size.alts) {
            AltRail::Alt parked;
            parked.id = altId++;
            parked.name = QStringLiteral("Take %1 & a half").arg(m + 1);
            parked.active = false;
            for (int b = range(1, 2); b > 0; --b)
                parked.blocks.append(ScreenplayBlock(m_nextBlockId++, Action,
                                                     QStringLiteral("Another way it could go, %1.").arg(b)));
            marker.alts.append(parked);
        }
        content.altMarkers.append(marker);
    }
}

void BigProjectGenerator::buildProduction(const BigProjectSize &size, const ProjectFileContent &content,
                                          ProductionData &production)
{
    QList<int> headings;
    for (const Scene &scene : std::as_const(m_scenes))
        headings.append(content.blocks.at(scene.headingIndex).blockId());
    production.assignSceneNumbers(headings);
    production.addDepartment(QStringLiteral("Hair & Makeup"));
    production.addDepartment(QStringLiteral("Special Effects & Pyrotechnics Coordination"));
    const QList<ProductionData::Department> departments = production.departments();
    for (int i = 0; i < departments.size(); i += 3)
        production.setDepartmentColor(departments.at(i).id, QColor::fromHsv((i * 47) % 360, 170, 200));
    buildItems(size, content, production);
    buildCrew(size, production);
    for (int d = 0; d < 60; ++d)
        production.setScheduleDayText(QDate(2026, 4, 1).addDays(d),
                                      QStringLiteral("Shoot day %1: scenes %2-%3").arg(d + 1).arg(d * 3 + 1).arg(d * 3 + 3));
}

// Each item is a three-word phrase of its scene's action, tagged where it
// stands; two in five are tagged in a second scene too. The values fill six
// of eight fields an item, of every field type.
void BigProjectGenerator::buildItems(const BigProjectSize &size, const ProjectFileContent &content,
                                     ProductionData &production)
{
    const QList<ProductionData::Department> departments = production.departments();
    // Stays 0 when no department is called CAST; the items then keep their ordinary departments.
    int castDepartment = 0;
    for (const ProductionData::Department &department : departments) {
        if (department.name == QLatin1String("CAST"))
            castDepartment = department.id;
    }
    const struct
    {
        const char *name;
        ProductionData::ProductionFieldType type;
    } kFields[] = {{"Supplier", ProductionData::Text},    {"Cost", ProductionData::Number},
                   {"Ready", ProductionData::Checkbox},   {"Due", ProductionData::Date},
                   {"Call", ProductionData::Time},        {"Finish", ProductionData::Dropdown},
                   {"Notes for Set", ProductionData::Text}, {"Quantity", ProductionData::Number}};
    QList<int> fields;
    for (const auto &field : kFields)
        fields.append(production.findOrCreateField(QString::fromLatin1(field.name), field.type));
    // 3000 values over 500 items give 6 each, and a remainder is dropped. The upper limit keeps an
    // item from visiting a field twice.
    const int valuesPerItem = std::clamp(size.fieldValues / std::max(1, size.items), 0, int(fields.size()));

    QSet<QString> names;
    int made = 0;
    // An unsuitable pick is simply drawn again. The limit of 20 attempts per item ends the loop
    // when the script has too few usable phrases, and fewer items are then made.
    for (int attempt = 0; made < size.items && attempt < size.items * 20 && !m_scenes.isEmpty(); ++attempt) {
        const int sceneIndex = int(next() % quint32(m_scenes.size()));
        const Scene &scene = m_scenes.at(sceneIndex);
        const int blockIndex = range(scene.headingIndex, scene.endIndex - 1);
        const ScreenplayBlock &block = content.blocks.at(blockIndex);
        if (block.type() != Action)
            continue;
        const QStringList words = block.text().split(QLatin1Char(' '));
        if (words.size() < 3)
            continue;
        const int first = range(0, int(words.size()) - 3);
        const QString phrase = words.mid(first, 3).join(QLatin1Char(' ')).remove(QLatin1Char('.'));
        if (phrase.size() < 8 || names.contains(phrase.toLower()))
            continue;
        // Removing full stops can make a phrase the text does not contain: "door. He waits"
        // becomes "door He waits" and is rejected here, while a stop at the phrase's end does no
        // harm. The tag's occurrence needs an offset into the real text.
        const int start = int(block.text().indexOf(phrase));
        if (start < 0)
            continue;
        names.insert(phrase.toLower());
        ProductionData::ProductionItem item;
        item.name = phrase;
        // Cycles through the departments after the first. That takes at least two, which the
        // additions in buildProduction provide.
        item.departmentIds = {departments.at(1 + made % (int(departments.size()) - 1)).id};
        if (made % 9 == 0)
            item.departmentIds.append(departments.at((made / 9) % departments.size()).id);
        if (made % 25 == 0 && castDepartment > 0)
            item.departmentIds = {castDepartment};
        if (made % 4 == 0)
            item.notes = QStringLiteral("Check with the designer & the buyer.");
        const int itemId = production.addItem(item);

        ProductionData::ProductionTag tag;
        tag.itemId = itemId;
        tag.text = phrase;
        tag.sceneBlockId = content.blocks.at(scene.headingIndex).blockId();
        tag.departmentIds = item.departmentIds;
        tag.occurrences = {{block.blockId(), tag.sceneBlockId, start, int(phrase.size())}};
        production.addTag(tag);
        // The tag object is reused for a scene 1 to 7 places on, wrapping at the end. Its
        // occurrences are cleared because the stored position belongs to the first scene.
        if (made % 5 < 2) {
            const Scene &other = m_scenes.at((sceneIndex + 1 + made % 7) % m_scenes.size());
            tag.sceneBlockId = content.blocks.at(other.headingIndex).blockId();
            tag.occurrences.clear();
            production.addTag(tag);
        }
        for (int v = 0; v < valuesPerItem; ++v) {
            // Each item starts one field later than the one before, so the fields fill evenly:
            // item 5 with six values fills 5, 6, 7, 0, 1 and 2.
            const int f = (made + v) % int(fields.size());
            QString value;
            switch (kFields[f].type) {
            case ProductionData::Number:
                value = QString::number(range(1, 900));
                break;
            case ProductionData::Checkbox:
                value = made % 2 ? QStringLiteral("1") : QStringLiteral("0");
                break;
            case ProductionData::Date:
                value = QDate(2026, 4, 1).addDays(made % 90).toString(Qt::ISODate);
                break;
            case ProductionData::Time:
                value = QTime(6 + made % 12, (made % 4) * 15).toString(QStringLiteral("HH:mm"));
                break;
            case ProductionData::Dropdown:
                production.setItemFieldValue(itemId, fields.at(f), QString());
                for (const QString &option : {QStringLiteral("Matte"), QStringLiteral("Gloss"), QStringLiteral("Aged")})
                    production.addItemFieldOption(itemId, fields.at(f), option);
                value = made % 3 ? QStringLiteral("Matte") : QStringLiteral("Aged");
                break;
            default:
                value = made % 3 ? QStringLiteral("Smith & Sons") : QStringLiteral("Rental house %1").arg(made % 40);
                break;
            }
            production.setItemFieldValue(itemId, fields.at(f), value);
        }
        // A multiple of 10 has also passed the made % 5 test, so the tag names the second scene by
        // now and the note goes there.
        if (made % 10 == 0)
            production.setSceneItemNote(tag.sceneBlockId, itemId, QStringLiteral("Hero version in this scene."));
        // Only accepted picks count, so the remainders above follow the items, not the attempts.
        ++made;
    }
}

// Crew in one or two departments each; one in twenty is cast, playing a
// role of the script or an extra.
void BigProjectGenerator::buildCrew(const BigProjectSize &size, ProductionData &production)
{
    const QList<ProductionData::Department> departments = production.departments();
    for (int i = 0; i < size.crew; ++i) {
        ProductionData::Person person;
        person.name = personName();
        person.departmentIds = {departments.at(next() % departments.size()).id};
        if (i % 6 == 0)
            person.departmentIds.append(departments.at(next() % departments.size()).id);
        person.isCast = i % 20 == 0;
        // Every 20th member takes the next role: index 40 plays castName(2), CLARA O'BRIEN. From
        // index 1200 on, the roles are used up and the rest are extras.
        if (person.isCast)
            person.castRole = i / 20 < kCastSize ? castName(i / 20) : QStringLiteral("*extra");
        person.title = QString::fromLatin1(kTitles[next() % count(kTitles)]);
        person.hireDate = QDate(2026, 1, 5).addDays(range(0, 120));
        person.hasReleaseDate = i % 3 == 0;
        if (person.hasReleaseDate)
            person.releaseDate = person.hireDate.addDays(range(30, 120));
        person.phone = QStringLiteral("+1 555 %1").arg(1000 + i);
        person.guildUnion = i % 2 ? QStringLiteral("IATSE Local 600") : QString();
        production.addPerson(person);
    }
}
