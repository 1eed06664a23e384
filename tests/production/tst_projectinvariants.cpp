/*
 * Builds a small locked production in which every reference holds, then breaks it in one way per
 * data row and looks for the matching line in the checker's report. Qt Test runs the setup again
 * before each row, so a change never reaches the next one. The expected messages quote ids, which
 * follow from the order in which the setup creates blocks, items, fields and the revision. The
 * last test checks the content prepared for a project file instead of the open editor.
 */
#include "support/testmain.h"

#include "editing/editortesthelpers.h"
#include "files/projectfilecontent.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"
#include "support/projectinvariants.h"

#include <functional>
#include <memory>

// The checker of the project's invariants: whole on a sound production,
// and a readable line for each kind of broken reference.
class TestProjectInvariants : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void aSoundProductionIsWhole();
    void brokenRules_data();
    void brokenRules();
    void aSavedProjectIsCheckedAsTheFileHoldsIt();

private:
    // Goes through the document, so it works only between init() and cleanup().
    ProductionData &data() { return *m_document->productionData(); }
    int departmentId(const QString &name);
    ProductionData::ProductionTag &tagOf(const QString &text, int scene);

    // Declared before the editor so that it is destroyed after it, the order cleanup() keeps as
    // well.
    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
    int m_gun = 0;
    int m_revision = 0;
};

using Change = std::function<void(ScreenplayDocument &, ScreenplayEditor &, ProductionData &)>;
// Lets a function travel through a test data column, so each row can carry its own way of breaking
// the project.
Q_DECLARE_METATYPE(Change)

int TestProjectInvariants::departmentId(const QString &name)
{
    for (const ProductionData::Department &department : data().departments()) {
        if (department.name == name)
            return department.id;
    }
    // No department has the exact name asked for.
    return -1;
}

// Hands out the stored tag itself, so a row can damage it in place. Adding or removing tags may
// leave the reference dangling, so it should not be kept across such a call.
ProductionData::ProductionTag &TestProjectInvariants::tagOf(const QString &text, int scene)
{
    for (ProductionData::ProductionTag &tag : data().tags()) {
        if (tag.text == text && tag.sceneBlockId == scene)
            return tag;
    }
    // There is no tag to refer to and a reference cannot be empty, so the run ends here.
    qFatal("no such tag");
}

// Two scenes, tagged on the draft, locked, with a field value, a scene note
// and a locked revision of the only page.
void TestProjectInvariants::init()
{
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    m_editor->setDocument(m_document.get());
    // The four blocks get ids 1 to 4 in this order: the headings are 1 and 3, their actions 2 and
    // 4. The tags below and the expected messages count on that.
    EditorTest::load(*m_editor, {"SceneHeading:INT. HOUSE - DAY", "Action:A gun and a hat.",
                                 "SceneHeading:EXT. GARDEN - NIGHT", "Action:The gun again."});
    const int props = departmentId(QStringLiteral("Props"));
    const int wardrobe = departmentId(QStringLiteral("Costume / Wardrobe"));
    // The item goes in with id 0, and the id to use afterwards is the one addItem() returns.
    m_gun = data().addItem({0, QStringLiteral("gun"), {props}, QString()});
    const int hat = data().addItem({0, QStringLiteral("hat"), {props, wardrobe}, QString()});
    data().addTag({0, m_gun, 1, QStringLiteral("gun"), {props}, {}});
    // The hat belongs to two departments but is tagged for one. A tag may name fewer departments
    // than its item, though never one the item lacks.
    data().addTag({0, hat, 1, QStringLiteral("hat"), {wardrobe}, {}});
    data().addTag({0, m_gun, 3, QStringLiteral("gun"), {props}, {}});
    const int colour = data().findOrCreateField(QStringLiteral("Colour"), ProductionData::Text);
    data().setItemFieldValue(m_gun, colour, QStringLiteral("black"));
    data().setSceneItemNote(1, m_gun, QStringLiteral("Loaded."));

    m_editor->assignProductionSceneNumbers();
    // The tags were added without places. They are looked up in the text just before locking,
    // because a locked script's tags carry occurrences and an unlocked one's must not.
    m_editor->resolveProductionTagOccurrencesForLock();
    m_document->setScriptLocked(true);
    ScreenplayRevision *revision = m_editor->createRevisionForPage(0, 0);
    QVERIFY(revision);
    m_revision = revision->id;
    QVERIFY(m_document->lockRevision(m_revision));
}

void TestProjectInvariants::cleanup()
{
    // The editor works on a plain pointer to the document, so it goes first.
    m_editor.reset();
    m_document.reset();
}

void TestProjectInvariants::aSoundProductionIsWhole()
{
    // Makes sure the tag really has a place; without one, the checks on places would have nothing
    // to test and the project would pass too easily.
    QCOMPARE(tagOf(QStringLiteral("gun"), 1).occurrences.size(), 1);
    const QStringList broken = ProjectInvariants::violations(*m_editor);
    QVERIFY2(broken.isEmpty(), qPrintable(ProjectInvariants::report(broken)));
}

void TestProjectInvariants::brokenRules_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("expected");

    // The return type is spelled out as a reference. Left to deduction, the lambda would return a
    // copy of the list and the rows would change that instead of the revision.
    auto revisionBlocks = [](ScreenplayDocument &document) -> QList<ScreenplayBlock> & {
        return document.revisions().first().blocks;
    };
    // Rows that use the helper above capture it by value, since they run after this function has
    // returned. Index 1 is the revised action, which here takes the id of its original.
    QTest::newRow("a block id twice") << Change([=](ScreenplayDocument &document, ScreenplayEditor &, ProductionData &) {
        revisionBlocks(document)[1].setBlockId(2);
    }) << "block id 2 is used in the main script and in revision 1";
    // Far above the ids that a script of four blocks and one revised page has used.
    QTest::newRow("a block id past the counter") << Change([=](ScreenplayDocument &document, ScreenplayEditor &, ProductionData &) {
        revisionBlocks(document)[1].setBlockId(900);
    }) << "block id 900 in revision 1 is outside";
    QTest::newRow("a tag without its item") << Change([this](ScreenplayDocument &, ScreenplayEditor &, ProductionData &) {
        tagOf(QStringLiteral("hat"), 1).itemId = 77;
    }) << "names item 77, which does not exist";
    // The gun is an item of Props alone, so Camera on its tag has nothing to match.
    QTest::newRow("a department its item lacks") << Change([this](ScreenplayDocument &, ScreenplayEditor &, ProductionData &) {
        tagOf(QStringLiteral("gun"), 3).departmentIds.append(departmentId(QStringLiteral("Camera")));
    }) << "which its item 1 does not";
    QTest::newRow("two tags of one text in a scene") << Change([](ScreenplayDocument &, ScreenplayEditor &, ProductionData &data) {
        ProductionData::ProductionTag copy = data.tags().first();
        // Without its places the copy repeats only the text and the scene, which keeps doubled
        // places out of this row.
        copy.occurrences.clear();
        data.addTag(copy);
    }) << "two tags of \"gun\" in scene 1";
    // Takes away the gun, item 1, while its Colour value, field 1, stays behind.
    QTest::newRow("a value without its item") << Change([](ScreenplayDocument &, ScreenplayEditor &, ProductionData &data) {
        data.removeItem(data.items().first().id);
    }) << "the value of field 1 for item 1 names an item that does not exist";
    QTest::newRow("a scene named by a revised heading") << Change([=](ScreenplayDocument &document, ScreenplayEditor &, ProductionData &) {
        const int copy = revisionBlocks(document).first().blockId();
        // From here on the tag is found under the new scene id, which is why the next lookup asks
        // for the copy.
        tagOf(QStringLiteral("hat"), 1).sceneBlockId = copy;
        // The places move along with the tag, so the two still agree and the heading they name is
        // what is wrong.
        for (auto &occurrence : tagOf(QStringLiteral("hat"), copy).occurrences)
            occurrence.sceneBlockId = copy;
    }) << "by a revised copy of its heading 1";
    QTest::newRow("a place in a block that is gone") << Change([this](ScreenplayDocument &, ScreenplayEditor &, ProductionData &) {
        tagOf(QStringLiteral("gun"), 1).occurrences.first().blockId = 3000;
    }) << "names a block that is not in the script";
    QTest::newRow("a place filed under another scene") << Change([this](ScreenplayDocument &, ScreenplayEditor &, ProductionData &) {
        // Only the place changes scene; its tag and its block 2 remain in scene 1.
        tagOf(QStringLiteral("gun"), 1).occurrences.first().sceneBlockId = 3;
    }) << "is filed under scene 3";
    QTest::newRow("a place held twice") << Change([this](ScreenplayDocument &, ScreenplayEditor &, ProductionData &) {
        auto &tag = tagOf(QStringLiteral("gun"), 1);
        // The message writes a place as block, start and length: in block 2, "gun" starts at 2 and
        // is 3 long.
        tag.occurrences.append(tag.occurrences.first());
    }) << "holds the place 2:2+3 twice";
    QTest::newRow("a place on other text") << Change([this](ScreenplayDocument &, ScreenplayEditor &, ProductionData &) {
        // The length stays 3, so the place now covers the first three characters of "A gun and a
        // hat."
        tagOf(QStringLiteral("gun"), 1).occurrences.first().startIndex = 0;
    }) << "stands on \"A g\" in the main script";
    QTest::newRow("a place past the text") << Change([this](ScreenplayDocument &, ScreenplayEditor &, ProductionData &) {
        // The block's text is 16 characters long.
        tagOf(QStringLiteral("gun"), 1).occurrences.first().startIndex = 40;
    }) << "lies outside the text of its block";
    QTest::newRow("a place in another scene") << Change([this](ScreenplayDocument &, ScreenplayEditor &, ProductionData &) {
        auto &tag = tagOf(QStringLiteral("gun"), 1);
        // Block 4, filed under scene 1, start 4, length 3. That is the "gun" of "The gun again.",
        // so the text matches and only the scene is wrong.
        tag.occurrences.append({4, 1, 4, 3});
    }) << "is filed under scene 1 but stands in scene 3 in the script as locked";
    QTest::newRow("places on an unlocked script") << Change([](ScreenplayDocument &document, ScreenplayEditor &, ProductionData &) {
        // Unlocking leaves the places found at locking in the tags.
        document.setScriptLocked(false);
    }) << "holds occurrences on an unlocked script";
}

void TestProjectInvariants::brokenRules()
{
    QFETCH(Change, change);
    QFETCH(QString, expected);
    change(*m_document, *m_editor, data());
    const QStringList broken = ProjectInvariants::violations(*m_editor);
    // One change may break several rules, so the row asks only that the expected words occur
    // somewhere in the report.
    QVERIFY2(ProjectInvariants::report(broken).contains(expected), qPrintable(ProjectInvariants::report(broken)));
}

void TestProjectInvariants::aSavedProjectIsCheckedAsTheFileHoldsIt()
{
    // A separate value: the block appended below goes into this content and not into the editor's
    // script.
    ProjectFileContent content = m_editor->projectFileContent();
    QVERIFY(ProjectInvariants::violations(content, data()).isEmpty());
    // Repeats the id of the first heading within the same list, so the message names the main
    // script twice.
    content.blocks.append(ScreenplayBlock(1, Action, QStringLiteral("again")));
    // The whole list is compared, so the repeated id must be the one violation reported.
    QCOMPARE(ProjectInvariants::violations(content, data()),
             QStringList({"block id 1 is used in the main script and in the main script"}));
}

QUILLANE_TEST_MAIN(TestProjectInvariants)
#include "tst_projectinvariants.moc"
