#include "support/testmain.h"

#include "editing/editortesthelpers.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/breakdownrules.h"
#include "production/productiondata.h"
#include "production/productionmanager.h"
#include "production/scenestab.h"
#include "production/wholewordsearch.h"
#include "support/labeltexts.h"
#include "support/projectinvariants.h"
#include "support/scriptfixture.h"
#include "support/taghelperdriver.h"

#include <QLabel>
#include <QMap>
#include <QTextDocument>
#include <QListWidget>
#include <QVBoxLayout>

#include <memory>

// The production data of a locked script across its revisions: a revised
// page's scenes stay the same production scenes, the tags of a revised page
// come back exactly where their text stands, and a new writing draft keeps
// what it carries over whole.
class TestRevisedProduction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void aRevisedHeadingStaysItsScene_data();
    void aRevisedHeadingStaysItsScene();
    void carriedTagsAreExactAndOncePerPlace();
    void aRevisedPageBeginsInTheSceneBeforeIt();
    void aBrowsedPageTagsWhereItsTextStands_data();
    void aBrowsedPageTagsWhereItsTextStands();
    void everyViewReadsTheScenesData();
    void draftKeepsTheItemsOfItsTags_data();
    void draftKeepsTheItemsOfItsTags();

private:
    ProductionData &data() { return *m_document->productionData(); }
    int departmentId(const QString &name) const;
    // Tags the nth whole-word place (case as written) of `word` in the live list.
    void tag(const QString &word, int nth, const QStringList &departments);
    // Revises page 2 (from its latest revision when it has one), types
    // `addition` at the end of its first block, and a cue after it when one
    // is given, and locks it into a release of its own.
    int reviseSecondPage(const QString &addition, bool carryOver, const QString &cue = QString());
    int liveIndexOf(int blockId) const;
    void expectWhole();
    // Selects the place in the list that holds it (the main script or its
    // revision) and reads what the Tag Helper shows for it.
    void expectTagHelperShows(const ProductionData::ProductionTag &tag,
                              const ProductionData::ProductionTagOccurrence &place);

    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
    int m_flashlight = 0;
    int m_colour = 0;
    QList<int> m_headings; // the three scenes' headings in the main script
};


namespace {

using Sections = QMap<QString, QStringList>;

// The item names each department section of the scene breakdown lists.
Sections shownBreakdown(const QVBoxLayout *layout)
{
    Sections shown;
    QString section;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->font().bold())
                section = label->text();
            continue;
        }
        const QLabel *first = widget && widget->layout() && widget->layout()->count() > 0
            ? qobject_cast<QLabel *>(widget->layout()->itemAt(0)->widget())
            : nullptr;
        if (first && !first->font().bold() && section != QLatin1String("CHARACTERS"))
            shown[section].append(first->text());
    }
    return shown;
}

// The item names each department section of the scene production report
// lists, and the items it gives a scene note.
Sections shownReport(const QString &html, const ProductionData &data, QStringList *noted)
{
    QStringList departments, items;
    for (const ProductionData::Department &department : data.departments())
        departments.append(department.name);
    for (const ProductionData::ProductionItem &item : data.items())
        items.append(item.name);
    QTextDocument document;
    document.setHtml(html);
    Sections shown;
    QString section, item;
    for (const QString &line : document.toPlainText().split(QLatin1Char('\n'))) {
        if (departments.contains(line))
            section = line;
        else if (!section.isEmpty() && items.contains(line))
            shown[section].append(item = line);
        else if (line.startsWith(QLatin1String("Scene Note:")))
            noted->append(item);
    }
    return shown;
}

} // namespace

void TestRevisedProduction::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

int TestRevisedProduction::departmentId(const QString &name) const
{
    for (const ProductionData::Department &department : m_document->productionData()->departments()) {
        if (department.name == name)
            return department.id;
    }
    return -1;
}

int TestRevisedProduction::liveIndexOf(int blockId) const
{
    const QList<ScreenplayBlock> &blocks = m_editor->screenplayBlocks();
    for (int i = 0; i < blocks.size(); ++i) {
        if (blocks.at(i).blockId() == blockId)
            return i;
    }
    return -1;
}

void TestRevisedProduction::tag(const QString &word, int nth, const QStringList &departments)
{
    const QList<ScreenplayBlock> &blocks = m_editor->screenplayBlocks();
    int seen = 0;
    for (int b = 0; b < blocks.size(); ++b) {
        if (blocks.at(b).type() == SceneHeading)
            continue;
        const QString &text = blocks.at(b).text();
        for (qsizetype position = text.indexOf(word); position >= 0;
             position = text.indexOf(word, position + word.size())) {
            if (!WholeWordSearch::isWholeWordAt(text, int(position), int(word.size())))
                continue;
            if (seen++ == nth) {
                QVERIFY(TagHelperDriver::assign(*m_editor, data(), b, int(position), int(word.size()), departments));
                return;
            }
        }
    }
    QFAIL(qPrintable(QStringLiteral("no place %1 of %2").arg(nth).arg(word)));
}

void TestRevisedProduction::expectWhole()
{
    const QStringList broken = ProjectInvariants::violations(*m_editor);
    QVERIFY2(broken.isEmpty(), qPrintable(ProjectInvariants::report(broken)));
}

// Page 1 holds scene 1 and runs on to the top of page 2, where scene 2
// begins; scene 3 follows on page 2. The script is locked and tagged.
void TestRevisedProduction::init()
{
    m_headings.clear();
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    m_editor->setDocument(m_document.get());
    TagHelperDriver::connect(*m_editor, data());
    ScriptFixture script;
    script.heading(QStringLiteral("INT. HALL - DAY")).action(51);
    script.actionText(QStringLiteral("Will will go. YOUNG EDWARD waits for Edward."));
    script.heading(QStringLiteral("EXT. YARD - NIGHT"));
    script.actionText(QStringLiteral("The flashlight shines on Will."));
    script.cue(QStringLiteral("WILL")).dialogue(1);
    script.heading(QStringLiteral("INT. ATTIC - DAY"));
    script.actionText(QStringLiteral("A flashlight."));
    m_editor->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    m_editor->assignProductionSceneNumbers();
    m_editor->resolveProductionTagOccurrencesForLock();
    m_document->setScriptLocked(true);
    for (const ScreenplayBlock &block : m_editor->screenplayBlocks()) {
        if (block.type() == SceneHeading)
            m_headings.append(block.blockId());
    }
    QCOMPARE(m_headings.size(), 3);
    QCOMPARE(m_editor->layoutItems().at(2).page, 1); // page 2 begins in scene 1

    tag(QStringLiteral("Will"), 0, {"CAST"});
    tag(QStringLiteral("Edward"), 0, {"CAST"});
    tag(QStringLiteral("flashlight"), 0, {"Props"});
    tag(QStringLiteral("Will"), 1, {"CAST"});
    tag(QStringLiteral("flashlight"), 1, {"Props"});
    data().closeTagHelper();
    m_flashlight = data().findOrCreateItem(QStringLiteral("flashlight"));
    m_colour = data().findOrCreateField(QStringLiteral("Colour"), ProductionData::Text);
    data().setItemFieldValue(m_flashlight, m_colour, QStringLiteral("black"));
    data().setItemFieldValue(m_flashlight, data().findOrCreateField(QStringLiteral("Count"), ProductionData::Number),
                             QStringLiteral("6"));
    data().setSceneItemNote(m_headings.at(1), m_flashlight, QStringLiteral("Batteries."));
    QCOMPARE(data().tags().size(), 5);
    expectWhole();
}

void TestRevisedProduction::cleanup()
{
    m_editor.reset();
    m_document.reset();
    m_headings.clear();
}

int TestRevisedProduction::reviseSecondPage(const QString &addition, bool carryOver, const QString &cue)
{
    const int latest = m_editor->latestLockedRevisionIdForPage(2);
    if (latest > 0 && !m_editor->isRevisionMode())
        m_editor->enterRevisionMode(latest);
    else if (latest > 0)
        m_editor->switchActiveRevision(latest, 0);
    ScreenplayRevision *revision = m_editor->createRevisionForPage(1, 0);
    if (!revision)
        return 0;
    const int id = revision->id;
    if (m_editor->isRevisionMode())
        m_editor->switchActiveRevision(id, 0);
    else
        m_editor->enterRevisionMode(id);
    const QString text = m_editor->screenplayBlocks().first().text();
    m_editor->setCursorPosition(0, int(text.size()));
    EditorTest::keys(*m_editor, addition);
    if (!cue.isEmpty()) {
        m_editor->insertCharacterBlock();
        EditorTest::keys(*m_editor, cue);
    }
    m_editor->storeOpenRevisionBlocks();
    ScreenplayRevisionRelease *release = m_document->createRevisionRelease();
    for (ScreenplayRevision &r : m_document->revisions()) {
        if (r.id == id)
            r.releaseId = release->id;
    }
    if (!m_document->lockRevision(id))
        return 0;
    if (carryOver) {
        for (ScreenplayRevision &r : m_document->revisions()) {
            if (r.id == id)
                m_editor->carryOverRevisionTags(r);
        }
    }
    return id;
}

void TestRevisedProduction::aRevisedHeadingStaysItsScene_data()
{
    QTest::addColumn<bool>("carryOver");
    QTest::newRow("with carry-over") << true;
    QTest::newRow("without") << false;
}

// Scene 2's heading stands on page 2: once page 2 is revised the scene is
// listed under the revision's copy of the heading, and its breakdown, its
// report and the department pages still show its items.
void TestRevisedProduction::aRevisedHeadingStaysItsScene()
{
    QFETCH(bool, carryOver);
    const int revision = reviseSecondPage(QStringLiteral(" Still."), carryOver);
    QVERIFY(revision > 0);
    m_editor->leaveRevisionMode();
    const ScreenplayRevision *revised = nullptr;
    for (const ScreenplayRevision &r : m_document->revisions()) {
        if (r.id == revision)
            revised = &r;
    }
    QVERIFY(revised);
    int copy = 0;
    for (const ScreenplayBlock &block : revised->blocks) {
        if (block.type() == SceneHeading && copy == 0)
            copy = block.blockId();
    }
    QVERIFY(copy > 0 && copy != m_headings.at(1));
    QCOMPARE(data().sceneIdentity(copy), m_headings.at(1));
    expectWhole();

    ProductionManager manager(&data(), m_document.get(), m_editor.get(), nullptr);
    manager.show();
    QListWidget *navigator = manager.scenesTab()->navigatorList();
    QList<int> listed, scenes;
    for (int i = 0; i < navigator->count(); ++i) {
        listed.append(navigator->item(i)->data(Qt::UserRole).toInt());
        scenes.append(data().sceneIdentity(listed.last()));
    }
    QCOMPARE(listed.mid(0, 2), QList<int>({m_headings.at(0), copy}));
    QCOMPARE(scenes, m_headings);
    manager.showSceneBreakdown(copy);
    const QStringList breakdown = QuillaneTest::labelTexts(manager.scenesTab()->breakdownLayout()->parentWidget());
    QVERIFY2(breakdown.contains(QStringLiteral("flashlight")), qPrintable(breakdown.join('|')));
    QVERIFY(breakdown.contains(QStringLiteral("black")));
    QVERIFY(breakdown.contains(QStringLiteral("WILL")) || breakdown.join(' ').contains(QLatin1String("WILL")));
    const QString report = manager.buildSceneProductionReport();
    QVERIFY(report.contains(QLatin1String("flashlight")));
    QVERIFY(report.contains(QLatin1String("Batteries.")));
    QVERIFY(report.contains(QLatin1String("black")));
    // The Tag Helper's own notice names the scene by its first heading: the
    // navigator still shows it.
    manager.showSceneBreakdown(m_headings.at(1));
    QCOMPARE(manager.scenesTab()->selectedSceneBlockId(), copy);

    // Props counts two scenes, and flashlight two scenes, everywhere.
    const int props = departmentId(QStringLiteral("Props"));
    ProductionData::Department department;
    department.id = props;
    QCOMPARE(BreakdownRules::departmentCounts(department, data().people(), data().tags()).scenes, 2);
    const QList<BreakdownRules::ItemSummary> summaries = BreakdownRules::itemSummaries(data().tags(), props);
    QCOMPARE(summaries.size(), 1);
    QCOMPARE(summaries.first().sceneBlockIds.size(), 2);
    QCOMPARE(BreakdownRules::sceneItemIds(data().tags(), data().sceneIdentity(copy), props),
             QList<int>({m_flashlight}));
}

// Carried back in, a tag joins itself: only its text as written, as a whole
// word, in the scene it stands in; revising the page again and again keeps
// one occurrence per place.
void TestRevisedProduction::carriedTagsAreExactAndOncePerPlace()
{
    QList<int> revisions;
    for (int round = 0; round < 3; ++round) {
        const int id = reviseSecondPage(QStringLiteral(" Will nods."), true);
        QVERIFY(id > 0);
        revisions.append(id);
        expectWhole();
        QCOMPARE(data().tags().size(), 5);
    }
    const ScreenplayRevision *last = nullptr;
    for (const ScreenplayRevision &r : m_document->revisions()) {
        if (r.id == revisions.last())
            last = &r;
    }
    QVERIFY(last);
    const int firstBlock = last->blocks.first().blockId();
    QCOMPARE(last->blocks.first().text(),
             QStringLiteral("Will will go. YOUNG EDWARD waits for Edward. Will nods. Will nods. Will nods."));
    for (const ProductionData::ProductionTag &tag : data().tags()) {
        QVERIFY(tag.itemId > 0);
        QSet<QString> places;
        for (const ProductionData::ProductionTagOccurrence &o : tag.occurrences) {
            QVERIFY(!places.contains(QStringLiteral("%1:%2").arg(o.blockId).arg(o.startIndex)));
            places.insert(QStringLiteral("%1:%2").arg(o.blockId).arg(o.startIndex));
            QCOMPARE(o.sceneBlockId, tag.sceneBlockId);
        }
    }
    // In the last revision's first block, scene 1's Will stands four times
    // as written; "will" and "EDWARD" are no places of the tags.
    QList<int> willPlaces, edwardPlaces;
    for (const ProductionData::ProductionTag &tag : data().tags()) {
        for (const ProductionData::ProductionTagOccurrence &o : tag.occurrences) {
            if (o.blockId != firstBlock)
                continue;
            QCOMPARE(tag.sceneBlockId, m_headings.at(0));
            (tag.text == QLatin1String("Will") ? willPlaces : edwardPlaces).append(o.startIndex);
        }
    }
    QCOMPARE(willPlaces, QList<int>({0, 45, 56, 67}));
    QCOMPARE(edwardPlaces, QList<int>({37}));
}

// A revised page's text before its first heading belongs to the scene the
// page begins in, not to the scene of the heading on it.
void TestRevisedProduction::aRevisedPageBeginsInTheSceneBeforeIt()
{
    const int id = reviseSecondPage(QString(), false);
    QVERIFY(id > 0);
    QVERIFY(m_editor->isRevisionMode());
    int scene = 0;
    QString heading;
    QVERIFY(m_editor->resolveRevisionStartingProductionScene(scene, heading));
    QCOMPARE(scene, m_headings.at(0));
    QCOMPARE(heading, QStringLiteral("INT. HALL - DAY"));
    const QList<ProductionData::ProductionTagOccurrence> found =
        m_editor->resolveProductionTagOccurrences(QStringLiteral("Edward"), m_headings.at(0), false);
    QCOMPARE(found.size(), 2); // EDWARD and Edward, whole words ignoring case
    for (const auto &o : found)
        QCOMPARE(o.sceneBlockId, m_headings.at(0));
}

void TestRevisedProduction::aBrowsedPageTagsWhereItsTextStands_data()
{
    QTest::addColumn<bool>("everyPlace");
    QTest::newRow("the selection") << false;
    QTest::newRow("every place in the scene") << true;
}

// Page 2 shown through the arrows of an open revision of page 1 begins
// inside a long Action: a word tagged there is recorded where it stands in
// the whole block.
void TestRevisedProduction::aBrowsedPageTagsWhereItsTextStands()
{
    QFETCH(bool, everyPlace);
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    ProductionData &production = *document.productionData();
    TagHelperDriver::connect(editor, production);
    ScriptFixture script;
    script.heading(QStringLiteral("INT. HALL - DAY")).action(80);
    script.heading(QStringLiteral("INT. ATTIC - DAY")).actionText(QStringLiteral("A flashlight."));
    editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
    editor.assignProductionSceneNumbers();
    editor.resolveProductionTagOccurrencesForLock();
    document.setScriptLocked(true);
    const ScreenplayBlock action = script.blocks().at(1);

    ScreenplayRevision *revision = editor.createRevisionForPage(0, 0);
    QVERIFY(revision);
    QVERIFY(editor.enterRevisionMode(revision->id));
    editor.showNextRevisionPage();
    QVERIFY(editor.isRevisionBrowsingPage());
    const ScreenplayBlock piece = editor.screenplayBlocks().first();
    QCOMPARE(piece.blockId(), action.blockId());
    QVERIFY(piece.text().size() < action.text().size());
    QVERIFY(action.text().endsWith(piece.text()));
    const int begins = int(action.text().size() - piece.text().size());
    const QString word = piece.text().section(QLatin1Char(' '), 0, 0);
    TagHelperDriver::select(editor, 0, 0, int(word.size()));
    QVERIFY(TagHelperDriver::setAllInstances(production, everyPlace, false));
    QVERIFY(TagHelperDriver::choose(production, QStringLiteral("tagAvailableList"), {"Props"}));
    QVERIFY(TagHelperDriver::click(production, QStringLiteral(">")));
    production.closeTagHelper();
    QCOMPARE(production.tags().size(), 1);
    const ProductionData::ProductionTag tag = production.tags().first();
    QCOMPARE(tag.text, word);
    QCOMPARE(tag.sceneBlockId, script.blocks().at(0).blockId());
    // Every place on the page, and only there: the word stands every tenth word.
    const int places = int(WholeWordSearch::wholeWordMatches(piece.text(), word).size());
    QVERIFY(places > 1);
    QCOMPARE(tag.occurrences.size(), everyPlace ? places : 1);
    for (const ProductionData::ProductionTagOccurrence &place : tag.occurrences) {
        QCOMPARE(place.blockId, action.blockId());
        QVERIFY(place.startIndex >= begins);
    }
    QCOMPARE(tag.occurrences.first().startIndex, begins);
    const QStringList broken = ProjectInvariants::violations(editor);
    QVERIFY2(broken.isEmpty(), qPrintable(ProjectInvariants::report(broken)));
}

void TestRevisedProduction::expectTagHelperShows(const ProductionData::ProductionTag &tag,
                                                 const ProductionData::ProductionTagOccurrence &place)
{
    int revisionId = 0;
    for (const ScreenplayRevision &revision : m_document->revisions()) {
        for (const ScreenplayBlock &block : revision.blocks) {
            if (block.blockId() == place.blockId)
                revisionId = revision.id;
        }
    }
    if (revisionId == 0)
        m_editor->leaveRevisionMode();
    else if (m_editor->isRevisionMode())
        QVERIFY(m_editor->switchActiveRevision(revisionId, 0));
    else
        QVERIFY(m_editor->enterRevisionMode(revisionId));
    const int index = liveIndexOf(place.blockId);
    QVERIFY(index >= 0);
    TagHelperDriver::select(*m_editor, index, place.startIndex, place.length);
    const QDialog *helper = data().tagHelperDialog();
    QVERIFY(helper);
    QCOMPARE(helper->property("tagText").toString(), tag.text);
    QCOMPARE(helper->property("tagSceneBlockId").toInt(), tag.sceneBlockId);
    QStringList departments;
    for (int id : tag.departmentIds) {
        for (const ProductionData::Department &department : data().departments()) {
            if (department.id == id)
                departments.append(department.name);
        }
    }
    QStringList assigned = TagHelperDriver::entries(data(), QStringLiteral("tagAssignedList"));
    assigned.sort();
    departments.sort();
    QCOMPARE(assigned, departments);
}

// After page 2 is revised twice with its tags carried over, the manager's
// scene breakdown, the scene production report and the Tag Helper show for
// every scene just what the production data holds for it: the items whose
// tags stand in the scene, department by department, with their scene notes.
void TestRevisedProduction::everyViewReadsTheScenesData()
{
    QVERIFY(reviseSecondPage(QStringLiteral(" Will nods."), true) > 0);
    QVERIFY(reviseSecondPage(QStringLiteral(" The flashlight."), true) > 0);
    m_editor->leaveRevisionMode();
    expectWhole();

    ProductionManager manager(&data(), m_document.get(), m_editor.get(), nullptr);
    manager.show();
    QListWidget *navigator = manager.scenesTab()->navigatorList();
    QCOMPARE(navigator->count(), 3);
    QList<Sections> breakdowns;
    for (int row = 0; row < navigator->count(); ++row) {
        const int heading = navigator->item(row)->data(Qt::UserRole).toInt();
        const int scene = data().sceneIdentity(heading);
        QCOMPARE(scene, m_headings.at(row));
        // What the data holds: the items of the scene's tags that stand
        // somewhere, under each department but the cast, and their notes.
        Sections expected;
        QStringList expectedNotes;
        for (const ProductionData::ProductionTag &tag : data().tags()) {
            if (tag.sceneBlockId != scene || tag.occurrences.isEmpty())
                continue;
            const ProductionData::ProductionItem *item = BreakdownRules::findItem(data().items(), tag.itemId);
            QVERIFY(item);
            for (const ProductionData::Department &department : data().departments()) {
                if (tag.departmentIds.contains(department.id) && department.name != QLatin1String("CAST"))
                    expected[department.name].append(item->name);
            }
            if (!data().sceneItemNote(scene, item->id).isEmpty())
                expectedNotes.append(item->name);
        }
        manager.showSceneBreakdown(heading);
        QCOMPARE(manager.scenesTab()->selectedSceneBlockId(), heading);
        const Sections shown = shownBreakdown(manager.scenesTab()->breakdownLayout());
        QCOMPARE(shown, expected);
        QStringList noted;
        QCOMPARE(shownReport(manager.buildSceneProductionReport(), data(), &noted), expected);
        QCOMPARE(noted, expectedNotes);
        breakdowns.append(shown);
    }
    // The fixture's own reading: the flashlight typed into scene 1's end on
    // page 2 joins the item there; scenes 2 and 3 keep theirs.
    QCOMPARE(breakdowns, QList<Sections>({Sections({{"Props", {"flashlight"}}}), Sections({{"Props", {"flashlight"}}}),
                                          Sections({{"Props", {"flashlight"}}})}));

    // The Tag Helper, at every place of every tag, shows that tag.
    m_editor->setTagMode(true);
    for (int t = 0; t < data().tags().size(); ++t) {
        const ProductionData::ProductionTag tag = data().tags().at(t);
        for (const ProductionData::ProductionTagOccurrence &place : tag.occurrences)
            expectTagHelperShows(tag, place);
    }
    data().closeTagHelper();
    expectWhole();
}

void TestRevisedProduction::draftKeepsTheItemsOfItsTags_data()
{
    QTest::addColumn<bool>("carryOver");
    QTest::addColumn<bool>("latest");
    QTest::newRow("carried, from the latest revisions") << true << true;
    QTest::newRow("carried, from the original") << true << false;
    QTest::newRow("not carried") << false << true;
}

// Unlocking with carry-over keeps the item of every carried tag with its
// field values, each tag and note under the heading that stands for its
// scene in the draft; without it neither stays. The draft's catalogues are
// its own.
void TestRevisedProduction::draftKeepsTheItemsOfItsTags()
{
    QFETCH(bool, carryOver);
    QFETCH(bool, latest);
    // The revision adds a speaker, whom only its text has.
    QVERIFY(reviseSecondPage(QStringLiteral(" She enters."), true, QStringLiteral("ZELDA")) > 0);
    m_editor->leaveRevisionMode();

    const QList<ScreenplayBlock> blocks =
        latest ? m_editor->latestRevisionScreenplayBlocks() : m_editor->originalLockedScreenplayBlocks();
    QVERIFY(m_editor->createNewWritingDraft(blocks, carryOver));
    expectWhole();
    QList<int> headings;
    for (const ScreenplayBlock &block : m_editor->screenplayBlocks()) {
        if (block.type() == SceneHeading)
            headings.append(block.blockId());
    }
    QCOMPARE(headings.size(), 3);
    if (!carryOver) {
        QVERIFY(data().tags().isEmpty());
        QVERIFY(data().items().isEmpty());
        QVERIFY(data().itemFields().isEmpty());
        QVERIFY(data().sceneItems().isEmpty());
    } else {
        QCOMPARE(data().tags().size(), 5);
        QCOMPARE(data().items().size(), 3); // Will, Edward and flashlight
        for (const ProductionData::ProductionTag &tag : data().tags()) {
            QVERIFY(headings.contains(tag.sceneBlockId));
            QVERIFY(tag.occurrences.isEmpty());
            QVERIFY(BreakdownRules::findItem(data().items(), tag.itemId));
        }
        QCOMPARE(data().itemFields().size(), 2);
        QCOMPARE(data().sceneItemNote(headings.at(1), m_flashlight), QStringLiteral("Batteries."));
        QCOMPARE(data().sceneItems().size(), 1);
        QCOMPARE(BreakdownRules::sceneItemIds(data().tags(), headings.at(1), departmentId("Props")),
                 QList<int>({m_flashlight}));
    }
    QStringList characters;
    for (const auto &character : m_document->characters())
        characters.append(character.name);
    characters.sort();
    QCOMPARE(characters, latest ? QStringList({"WILL", "ZELDA"}) : QStringList({"WILL"}));
}

QUILLANE_TEST_MAIN(TestRevisedProduction)
#include "tst_revisedproduction.moc"
