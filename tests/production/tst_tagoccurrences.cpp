#include "support/testmain.h"

#include "editing/editortesthelpers.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "production/wholewordsearch.h"
#include "support/scriptfixture.h"

#include <memory>

// Where a production tag's text stands: whole words in one scene or in the
// whole locked script as it now reads, and the tags of a revised page made
// again in its revision when it is locked.
class TestTagOccurrences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void wholeWords_data();
    void wholeWords();
    void oneScene();
    void theLockFindsTheSameScene();
    void everySceneAndTheWholeScript();
    void revisedPagesAreSearchedAsTheyNowRead();
    void splitBlocksCountFromTheirStart();
    void aRevisionPageContinuesItsScene();
    void nothingOnAnUnlockedScriptOrForBlankText();
    void carryOverIntoALockedRevision();

private:
    void load(const QStringList &lines);
    void lock();

    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
};

namespace {

using Occurrence = ProductionData::ProductionTagOccurrence;

QStringList described(const QList<Occurrence> &occurrences)
{
    QStringList texts;
    for (const Occurrence &o : occurrences)
        texts << QStringLiteral("%1@%2:%3+%4").arg(o.blockId).arg(o.sceneBlockId).arg(o.startIndex).arg(o.length);
    return texts;
}

} // namespace

void TestTagOccurrences::init()
{
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    m_editor->setDocument(m_document.get());
}

void TestTagOccurrences::cleanup()
{
    m_editor.reset();
    m_document.reset();
}

void TestTagOccurrences::load(const QStringList &lines)
{
    EditorTest::load(*m_editor, lines);
}

void TestTagOccurrences::lock()
{
    m_editor->assignProductionSceneNumbers();
    m_editor->resolveProductionTagOccurrencesForLock();
    m_document->setScriptLocked(true);
}

void TestTagOccurrences::wholeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("plain words") << "The car and the CAR." << "car" << QList<int>({4, 16});
    QTest::newRow("inside a word") << "Cart, scar, carpet." << "car" << QList<int>();
    QTest::newRow("next to an accented letter") << "\u00e9car car\u00e9 car" << "car" << QList<int>({10});
    QTest::newRow("next to a digit") << "4car car4 car" << "car" << QList<int>({10});
    QTest::newRow("next to an emoji") << "\U0001F697car car\U0001F697" << "car" << QList<int>({2, 6});
    QTest::newRow("next to a letter beyond the BMP") << "\U0001D49Ccar car" << "car" << QList<int>({6});
    QTest::newRow("punctuation and underscore") << "car_x -car- 'car'" << "car" << QList<int>({0, 7, 13});
    QTest::newRow("matches do not overlap") << "aaaa" << "aa" << QList<int>();
    QTest::newRow("an accented tag") << "Caf\u00e9 caf\u00e9s CAF\u00c9" << "caf\u00e9" << QList<int>({0, 11});
}

void TestTagOccurrences::wholeWords()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(QList<int>, positions);
    QCOMPARE(WholeWordSearch::wholeWordMatches(text, needle), positions);
}

void TestTagOccurrences::oneScene()
{
    load({"SceneHeading:INT. GARAGE - DAY", "Action:The car stops. The cart stops.",
          "SceneHeading:MONTAGE", "Action:Another car.", "SceneHeading:EXT. ROAD - DAY",
          "Action:A car passes."});
    lock();
    QCOMPARE(described(m_editor->resolveProductionTagOccurrences(QStringLiteral("car"), 1, false)),
             QStringList({"2@1:4+3", "4@1:8+3"})); // MONTAGE is no new scene
    QCOMPARE(described(m_editor->resolveProductionTagOccurrences(QStringLiteral("CAR"), 5, false)),
             QStringList({"6@5:2+3"}));
}

// A tag made on the draft is pinned at the lock to the places of its text
// in the scene the Tag Helper would search: MONTAGE opens no scene.
void TestTagOccurrences::theLockFindsTheSameScene()
{
    load({"SceneHeading:INT. GARAGE - DAY", "Action:The car stops.", "SceneHeading:MONTAGE",
          "Action:Another car.", "SceneHeading:EXT. ROAD - DAY", "Action:A car passes."});
    ProductionData &production = *m_document->productionData();
    ProductionData::ProductionTag tag;
    tag.text = QStringLiteral("car");
    tag.sceneBlockId = 1;
    tag.itemId = production.findOrCreateItem(tag.text);
    production.addTag(tag);
    lock();
    QCOMPARE(production.tags().size(), 1);
    QCOMPARE(described(production.tags().first().occurrences), QStringList({"2@1:4+3", "4@1:8+3"}));
    QCOMPARE(described(production.tags().first().occurrences),
             described(m_editor->resolveProductionTagOccurrences(QStringLiteral("car"), 1, false)));
}

void TestTagOccurrences::everySceneAndTheWholeScript()
{
    load({"Action:A car before any scene.", "SceneHeading:INT. A - DAY", "Action:car",
          "SceneHeading:INT. B - DAY", "Action:no such word", "SceneHeading:INT. C - DAY",
          "Action:car and car"});
    lock();
    QCOMPARE(described(m_editor->resolveProductionTagOccurrences(QStringLiteral("car"), 2, true)),
             QStringList({"3@2:0+3", "7@6:0+3", "7@6:8+3"}));
}

// A revised page is searched in its latest locked revision's blocks; its
// copy of a heading is the same scene, named by the heading it copies.
void TestTagOccurrences::revisedPagesAreSearchedAsTheyNowRead()
{
    ScriptFixture script;
    for (int page = 1; page <= 3; ++page)
        script.heading(QStringLiteral("INT. ROOM %1 - DAY").arg(page)).action(48);
    m_editor->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    lock();
    ScreenplayRevision *revision = m_editor->createRevisionForPage(1, 0);
    revision->blocks.last().setText(QStringLiteral("The car is new here."));
    const int revisedBlock = revision->blocks.last().blockId();
    const int mainHeading = m_editor->screenplayBlocks().at(2).blockId();
    QCOMPARE(m_document->productionData()->sceneIdentity(revision->blocks.first().blockId()), mainHeading);
    QVERIFY(m_document->lockRevision(revision->id));
    QCOMPARE(described(m_editor->resolveProductionTagOccurrences(QStringLiteral("car"), 1, true)),
             QStringList({QStringLiteral("%1@%2:4+3").arg(revisedBlock).arg(mainHeading)}));
}

// In the later piece of a block split across pages, positions still count
// from the start of the whole block.
void TestTagOccurrences::splitBlocksCountFromTheirStart()
{
    QString text = ScriptFixture::linesOf(Action, 70);
    const int tail = int(text.size());
    text += QStringLiteral(" bicycle");
    load({"SceneHeading:INT. SHED - DAY", "Action:" + text});
    lock();
    QCOMPARE(RevisionPages::pageCount(m_editor->layoutItems()), 2);
    const QList<Occurrence> found =
        m_editor->resolveProductionTagOccurrences(QStringLiteral("bicycle"), 1, true);
    QCOMPARE(described(found), QStringList({QStringLiteral("2@1:%1+7").arg(tail + 1)}));
    QCOMPARE(m_editor->screenplayBlocks().at(1).text().mid(found.first().startIndex, 7),
             QStringLiteral("bicycle"));
    QCOMPARE(described(m_editor->resolveProductionTagOccurrences(QStringLiteral("bicycle"), 1, false)),
             described(found));
}

// While a revision of page 2 is open, its text before any heading belongs
// to the scene in which page 2 begins.
void TestTagOccurrences::aRevisionPageContinuesItsScene()
{
    load({"SceneHeading:INT. HALL - DAY", "Action:" + ScriptFixture::linesOf(Action, 48),
          "Action:" + ScriptFixture::linesOf(Action, 40)});
    lock();
    ScreenplayRevision *revision = m_editor->createRevisionForPage(1, 0);
    QVERIFY(revision);
    revision->blocks = {ScreenplayBlock(500, Action, QStringLiteral("The lamp flickers."))};
    // Only a finished page is tagged: a page still being written moves its text.
    QVERIFY(m_document->lockRevision(revision->id));
    QVERIFY(m_editor->enterRevisionMode(revision->id));
    QCOMPARE(described(m_editor->resolveProductionTagOccurrences(QStringLiteral("lamp"), 1, false)),
             QStringList({"500@1:4+4"}));
    QVERIFY(m_editor->resolveProductionTagOccurrences(QStringLiteral("lamp"), 7, false).isEmpty());
}

void TestTagOccurrences::nothingOnAnUnlockedScriptOrForBlankText()
{
    load({"SceneHeading:INT. HALL - DAY", "Action:car   car"});
    QVERIFY(m_editor->resolveProductionTagOccurrences(QStringLiteral("car"), 1, false).isEmpty());
    lock();
    QVERIFY(m_editor->resolveProductionTagOccurrences(QStringLiteral("   "), 1, true).isEmpty());
    QVERIFY(m_editor->resolveProductionTagOccurrences(QString(), 1, false).isEmpty());
}

// Locking a revision over a tagged page makes the page's tags again in the
// revision's own blocks, at the places their text now stands.
void TestTagOccurrences::carryOverIntoALockedRevision()
{
    load({"SceneHeading:INT. GARAGE - DAY", "Action:A red car waits by the wall.",
          "Action:Nothing else."});
    ProductionData &production = *m_document->productionData();
    auto tag = [&](const QString &text, QList<int> departments) {
        ProductionData::ProductionTag t;
        t.sceneBlockId = 1;
        t.text = text;
        t.departmentIds = departments;
        t.itemId = 4;
        production.addTag(t);
    };
    tag(QStringLiteral("car"), {3, 5});
    tag(QStringLiteral("wall"), {6});
    lock();
    ScreenplayRevision *revision = m_editor->createRevisionForPage(0, 0);
    const int id = revision->id;
    QCOMPARE(revision->tagCarryovers.size(), 2);
    QVERIFY(m_editor->enterRevisionMode(id));
    // The wall goes, the car moves and comes three times.
    m_editor->setCursorPosition(1, 0);
    EditorTest::keys(*m_editor, QStringLiteral("One car, two car. "));
    m_editor->setCursorPosition(2, 0);
    EditorTest::keys(*m_editor, QStringLiteral("car "));
    const int wall = int(m_editor->screenplayBlocks().at(1).text().indexOf(QLatin1String("wall")));
    m_editor->setTextSelection(1, wall, 1, wall + 4);
    EditorTest::keys(*m_editor, QStringLiteral("gate"));
    QCOMPARE(m_editor->screenplayBlocks().at(1).text(),
             QStringLiteral("One car, two car. A red car waits by the gate."));
    const int tagsBefore = int(production.tags().size());
    m_editor->storeOpenRevisionBlocks();
    QVERIFY(m_document->lockRevision(id));
    m_editor->carryOverRevisionTags(m_document->revisions().first());
    // The places join the car's own tag, with its item and departments.
    QCOMPARE(int(production.tags().size()), tagsBefore);
    const ProductionData::ProductionTag &carried = production.tags().first();
    QCOMPARE(carried.text, QStringLiteral("car"));
    QCOMPARE(carried.departmentIds, QList<int>({3, 5}));
    QCOMPARE(carried.itemId, 4);
    QCOMPARE(carried.sceneBlockId, 1);
    const ScreenplayRevision &locked = m_document->revisions().first();
    const int action = locked.blocks.at(1).blockId();
    // The typed "car" that opens the last block became "Car": not the text
    // as written, so no place of the tag.
    QCOMPARE(locked.blocks.at(2).text(), QStringLiteral("Car Nothing else."));
    QCOMPARE(described(carried.occurrences).join(QLatin1Char(' ')),
             QStringList({"2@1:6+3", QStringLiteral("%1@1:4+3").arg(action),
                          QStringLiteral("%1@1:13+3").arg(action), QStringLiteral("%1@1:24+3").arg(action)})
                 .join(QLatin1Char(' ')));
    for (const Occurrence &o : carried.occurrences.mid(1)) {
        const ScreenplayBlock &block = *std::find_if(locked.blocks.cbegin(), locked.blocks.cend(),
                                                     [&](const ScreenplayBlock &b) { return b.blockId() == o.blockId; });
        QCOMPARE(block.text().mid(o.startIndex, o.length), QStringLiteral("car"));
    }
    // Locking the page's next revision again keeps one place per place.
    m_editor->carryOverRevisionTags(m_document->revisions().first());
    QCOMPARE(production.tags().first().occurrences.size(), 4);
}

QUILLANE_TEST_MAIN(TestTagOccurrences)
#include "tst_tagoccurrences.moc"
