#include "support/testmain.h"

#include "editing/editortesthelpers.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "support/scriptfixture.h"

#include <QSignalSpy>

#include <memory>

// The latest-revisions view of a locked script, its page labels, release
// headers and colours, and the jumps into it.
class TestLatestRevisions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void unlockedScriptHasNoView();
    void unrevisedPagesAreTheMainPages();
    void revisedPagesAreReplaced_data();
    void revisedPagesAreReplaced();
    void customSuffixesAreLabelsOnly();
    void customSuffixRules();
    void headerTextAndColour_data();
    void headerTextAndColour();
    void jumpsOpenAndLeaveRevisions();
    void jumpPastADualDialogue();
    void revisionPageBeginsInTheSceneBefore();
    void pagesKeepTheTextLayoutTheyWereCutFrom();

private:
    ScreenplayRevision &addRevision(int page, const QString &suffix, int number, bool locked,
                                    const QList<ScreenplayBlock> &blocks, int parent = 0);
    QStringList labels();

    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
    int m_nextRevisionId = 1;
};

namespace {

// Sixteen pages: each a heading and an Action that fill one page.
ScriptFixture sixteenPages()
{
    ScriptFixture script;
    for (int page = 1; page <= 16; ++page)
        script.heading(QStringLiteral("INT. ROOM %1 - DAY").arg(page)).action(48);
    return script;
}

// Equal placement and equal lines, whatever text layout objects hold them.
bool sameRendering(const ScreenplayLayout::RenderedBlock &a, const ScreenplayLayout::RenderedBlock &b)
{
    if (a.height != b.height || a.lines.size() != b.lines.size() || a.layouts.size() != b.layouts.size())
        return false;
    for (int i = 0; i < a.lines.size(); ++i) {
        const ScreenplayLayout::RenderedLine &x = a.lines.at(i);
        const ScreenplayLayout::RenderedLine &y = b.lines.at(i);
        if (x.layoutIndex != y.layoutIndex || x.lineIndex != y.lineIndex || x.y != y.y)
            return false;
        const QTextLine lx = a.layouts.at(x.layoutIndex).layout->lineAt(x.lineIndex);
        const QTextLine ly = b.layouts.at(y.layoutIndex).layout->lineAt(y.lineIndex);
        if (lx.textStart() != ly.textStart() || lx.textLength() != ly.textLength()
            || lx.naturalTextWidth() != ly.naturalTextWidth())
            return false;
    }
    return true;
}

bool sameItem(const LayoutItem &a, const LayoutItem &b)
{
    return a.blockIndex == b.blockIndex && a.page == b.page && a.y == b.y
        && a.spacingBefore == b.spacingBefore && a.height == b.height && a.startLine == b.startLine
        && a.lineCount == b.lineCount && a.showMore == b.showMore && a.showContd == b.showContd
        && a.contdCharacterName == b.contdCharacterName && a.isDualDialogue == b.isDualDialogue
        && a.dualLeftBlocks == b.dualLeftBlocks && a.dualRightBlocks == b.dualRightBlocks
        && sameRendering(a.rendered, b.rendered);
}

QList<ScreenplayBlock> revisionText(int firstId, int actionLines, const QString &marker)
{
    return {ScreenplayBlock(firstId, Action, marker + QLatin1Char(' ') + ScriptFixture::linesOf(Action, actionLines))};
}

} // namespace

void TestLatestRevisions::init()
{
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    m_editor->setDocument(m_document.get());
    const ScriptFixture script = sixteenPages();
    m_editor->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    m_nextRevisionId = 1;
}

void TestLatestRevisions::cleanup()
{
    m_editor.reset();
    m_document.reset();
}

ScreenplayRevision &TestLatestRevisions::addRevision(int page, const QString &suffix, int number,
                                                     bool locked, const QList<ScreenplayBlock> &blocks,
                                                     int parent)
{
    ScreenplayRevision revision;
    revision.id = m_nextRevisionId++;
    revision.pageNumber = page;
    revision.pageSuffix = suffix;
    revision.revisionNumber = number;
    revision.locked = locked;
    revision.parentRevisionId = parent;
    revision.blocks = blocks;
    m_document->revisions().append(revision);
    return m_document->revisions().last();
}

QStringList TestLatestRevisions::labels()
{
    m_editor->rebuildLatestRevisionPageUnits();
    QStringList result;
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : m_editor->latestRevisionPageUnitsValue())
        result << m_editor->productionPageLabel(unit.pageNumber, unit.labelSuffix, 0)
                      + QStringLiteral(":%1").arg(unit.revisionId);
    return result;
}

void TestLatestRevisions::unlockedScriptHasNoView()
{
    addRevision(3, QString(), 1, true, revisionText(900, 5, QStringLiteral("R")));
    m_editor->prepareLatestRevisionView();
    QVERIFY(m_editor->latestRevisionPageUnitsValue().isEmpty());
    QVERIFY(m_editor->latestRevisionScreenplayBlocks().isEmpty());
    // The jump is the plain one.
    QVERIFY(m_editor->goToProductionBlockId(m_editor->screenplayBlocks().at(5).blockId()));
    QCOMPARE(m_editor->cursorBlock(), 5);
    QVERIFY(!m_editor->isRevisionMode());
    QVERIFY(!m_editor->goToProductionBlockId(0));
}

void TestLatestRevisions::unrevisedPagesAreTheMainPages()
{
    m_document->setScriptLocked(true);
    const int pages = RevisionPages::pageCount(m_editor->layoutItems());
    QCOMPARE(pages, 16);
    m_editor->rebuildLatestRevisionPageUnits();
    const auto &units = m_editor->latestRevisionPageUnitsValue();
    QCOMPARE(units.size(), pages);
    for (int i = 0; i < pages; ++i) {
        QCOMPARE(units.at(i).pageNumber, i + 1);
        QCOMPARE(units.at(i).revisionId, 0);
        QVERIFY(units.at(i).labelSuffix.isEmpty());
        QCOMPARE(units.at(i).pageCount, 1);
        QCOMPARE(units.at(i).blocks, m_editor->viewMainScreenplayPageBlocks(i));
        QCOMPARE(RevisionPages::pageCount(units.at(i).layoutItems), 1);
    }
    QCOMPARE(m_editor->latestRevisionScreenplayBlocks(), m_editor->screenplayBlocks());
}

void TestLatestRevisions::revisedPagesAreReplaced_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("expected"); // units of pages 11 to 13
    QTest::newRow("one locked revision over two pages")
        << "R1" << QStringList({"11:0", "12:1", "12A:1", "13:0"});
    QTest::newRow("a newer locked revision wins") << "R1 R2"
                                                  << QStringList({"11:0", "12:2", "13:0"});
    QTest::newRow("a revision in progress changes nothing")
        << "R1 open" << QStringList({"11:0", "12:1", "12A:1", "13:0"});
    QTest::newRow("a revised sub-page replaces its unit")
        << "R1 sub" << QStringList({"11:0", "12:1", "12A:2", "12AA:2", "13:0"});
}

void TestLatestRevisions::revisedPagesAreReplaced()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, expected);
    m_document->setScriptLocked(true);
    addRevision(12, QString(), 1, true, revisionText(900, 70, QStringLiteral("FIRST")));
    if (setup.contains(QLatin1String("R2")))
        addRevision(12, QString(), 2, true, revisionText(901, 10, QStringLiteral("SECOND")));
    if (setup.contains(QLatin1String("open")))
        addRevision(12, QString(), 2, false, revisionText(902, 10, QStringLiteral("OPEN")));
    if (setup.contains(QLatin1String("sub")))
        addRevision(12, QStringLiteral("A"), 2, true, revisionText(903, 70, QStringLiteral("DEEPER")), 1);
    const QStringList all = labels();
    QCOMPARE(all.mid(10, expected.size()), expected);
    QCOMPARE(all.first(), QStringLiteral("1:0"));
    QCOMPARE(all.last(), QStringLiteral("16:0"));
    // A split block stands in each unit it reaches, with its lines there.
    const auto &units = m_editor->latestRevisionPageUnitsValue();
    const QString whole = m_document->revisions().last().blocks.first().text();
    QString joined;
    for (const auto &unit : units) {
        if (unit.revisionId == m_document->revisions().last().id)
            joined += unit.blocks.first().text();
    }
    if (!setup.contains(QLatin1String("open")))
        QCOMPARE(joined, whole);
}

// A custom page number is the unit's label; deeper revisions are still
// found under the automatic suffix.
void TestLatestRevisions::customSuffixesAreLabelsOnly()
{
    m_document->setScriptLocked(true);
    ScreenplayRevision &first = addRevision(12, QString(), 1, true,
                                            revisionText(900, 70, QStringLiteral("FIRST")));
    first.customPageSuffixes.insert(1, QStringLiteral("B"));
    QCOMPARE(labels().mid(10, 4), QStringList({"11:0", "12:1", "12B:1", "13:0"}));
    // A locked revision of that sub-page, under its automatic suffix A.
    addRevision(12, QStringLiteral("A"), 2, true, revisionText(903, 5, QStringLiteral("DEEPER")), 1);
    QCOMPARE(labels().mid(10, 3), QStringList({"11:0", "12:1", "12A:2"}));
    // A revision filed under the custom text is no sub-page of it.
    m_document->revisions().removeLast();
    addRevision(12, QStringLiteral("B"), 2, true, revisionText(904, 5, QStringLiteral("ELSE")), 1);
    QCOMPARE(labels().mid(10, 4), QStringList({"11:0", "12:1", "12B:1", "13:0"}));
}

void TestLatestRevisions::customSuffixRules()
{
    m_document->setScriptLocked(true);
    ScreenplayEditor &editor = *m_editor;
    QVERIFY(!editor.setRevisionPageCustomSuffix(1, QStringLiteral("X"))); // no revision open
    ScreenplayRevision *created = editor.createRevisionForPage(11, 0);
    created->blocks.append(revisionText(900, 40, QStringLiteral("MORE")));
    const int main = created->id;
    QVERIFY(editor.enterRevisionMode(main));
    QSignalSpy changes(&editor, &ScreenplayEditor::editorChanged);
    QVERIFY(!editor.setRevisionPageCustomSuffix(0, QStringLiteral("X"))); // a main page keeps its number
    QVERIFY(!editor.setRevisionPageCustomSuffix(1, QStringLiteral("   ")));
    QVERIFY(!editor.setRevisionPageCustomSuffix(-1, QStringLiteral("X")));
    QVERIFY(editor.setRevisionPageCustomSuffix(1, QStringLiteral(" B ")));
    QCOMPARE(editor.revisionPageCustomSuffix(1), QStringLiteral("B"));
    QCOMPARE(changes.size(), 1);
    QVERIFY(editor.clearRevisionPageCustomSuffix(2)); // nothing set: true, quietly
    QCOMPARE(changes.size(), 1);
    QVERIFY(editor.clearRevisionPageCustomSuffix(1));
    QCOMPARE(changes.size(), 2);
    QVERIFY(editor.revisionPageCustomSuffix(1).isEmpty());

    // On a sub-page revision, page 0 takes a custom text too.
    editor.leaveRevisionMode();
    m_document->lockRevision(main);
    QVERIFY(editor.enterRevisionMode(main));
    ScreenplayRevision *sub = editor.createRevisionForPage(11, 1);
    QVERIFY(sub);
    QCOMPARE(sub->pageSuffix, QStringLiteral("A"));
    QVERIFY(editor.switchActiveRevision(sub->id, 0));
    QCOMPARE(editor.revisionViewPageSuffixValue(), QStringLiteral("A"));
    QVERIFY(editor.setRevisionPageCustomSuffix(0, QStringLiteral("X")));
    QCOMPARE(editor.revisionPageCustomSuffix(0), QStringLiteral("X"));
}

void TestLatestRevisions::headerTextAndColour_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("releaseExists");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showDate");
    QTest::addColumn<QString>("header");
    QTest::newRow("released") << true << true << "BLUE REVISION" << true << "BLUE REVISION - 03/05/2026";
    QTest::newRow("no date") << true << true << "BLUE REVISION" << false << "BLUE REVISION";
    QTest::newRow("date alone") << true << true << "" << true << "03/05/2026";
    QTest::newRow("in progress") << false << true << "BLUE REVISION" << true << "";
    QTest::newRow("release gone") << true << false << "BLUE REVISION" << true << "";
}

void TestLatestRevisions::headerTextAndColour()
{
    QFETCH(bool, locked);
    QFETCH(bool, releaseExists);
    QFETCH(QString, name);
    QFETCH(bool, showDate);
    QFETCH(QString, header);
    m_document->setScriptLocked(true);
    ScreenplayRevisionRelease *release = m_document->createRevisionRelease();
    release->name = name;
    release->showDate = showDate;
    release->date = QDate(2026, 3, 5);
    release->color = QColor(210, 230, 255);
    ScreenplayRevision &revision = addRevision(4, QString(), 1, locked,
                                               revisionText(900, 3, QStringLiteral("R")));
    revision.releaseId = releaseExists ? release->id : 77;
    const int id = revision.id;
    QCOMPARE(m_editor->revisionHeaderText(id), header);
    QCOMPARE(m_editor->revisionPageColor(id).isValid(), !header.isEmpty() || (locked && releaseExists));
    QVERIFY(m_editor->displayedRevisionHeaderText().isEmpty());
    QVERIFY(!m_editor->displayedRevisionPageColor().isValid());
    QVERIFY(m_editor->enterRevisionMode(id));
    QCOMPARE(m_editor->displayedRevisionHeaderText(), header);
    QCOMPARE(m_editor->displayedRevisionPageColor(), m_editor->revisionPageColor(id));
}

void TestLatestRevisions::jumpsOpenAndLeaveRevisions()
{
    m_document->setScriptLocked(true);
    ScreenplayEditor &editor = *m_editor;
    const int locked = addRevision(5, QString(), 1, true, revisionText(900, 3, QStringLiteral("R"))).id;
    const int other = addRevision(8, QString(), 1, true, revisionText(901, 3, QStringLiteral("S"))).id;
    // A block of a revised page opens its revision.
    QVERIFY(editor.goToProductionBlockId(900));
    QVERIFY(editor.isRevisionMode());
    QCOMPARE(editor.activeRevisionIdValue(), locked);
    QCOMPARE(editor.screenplayBlocks().at(editor.cursorBlock()).blockId(), 900);
    // Another revised page switches; the main page's block of a revised page is gone from the view.
    QVERIFY(editor.goToProductionBlockId(901));
    QCOMPARE(editor.activeRevisionIdValue(), other);
    const int revisedMainBlock = editor.originalLockedScreenplayBlocks().at(9).blockId(); // page 5's action
    QVERIFY(!editor.goToProductionBlockId(revisedMainBlock));
    QCOMPARE(editor.activeRevisionIdValue(), other);
    // A block of an unrevised page leaves revision mode and shows the original.
    editor.setMainScriptViewMode(ScreenplayEditor::LatestRevisions);
    const int plain = editor.originalLockedScreenplayBlocks().at(2).blockId();
    QVERIFY(editor.goToProductionBlockId(plain));
    QVERIFY(!editor.isRevisionMode());
    QCOMPARE(editor.mainScriptViewModeValue(), ScreenplayEditor::Original);
    QCOMPARE(editor.cursorBlock(), 2);
    QVERIFY(!editor.goToProductionBlockId(424242));
}

void TestLatestRevisions::jumpPastADualDialogue()
{
    ScriptFixture script;
    script.heading().action(2).dual(QStringLiteral("ANN"), 2, QStringLiteral("BEN"), 2).action(1);
    m_editor->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    const int dual = script.blocks().at(2).blockId();
    QVERIFY(m_editor->goToProductionAfterDualDialogue(dual));
    QCOMPARE(m_editor->cursorBlock(), 3);
    QVERIFY(!m_editor->goToProductionAfterDualDialogue(script.blocks().at(1).blockId()));
    QCOMPARE(m_editor->cursorBlock(), 1); // the jump itself stays done
    QVERIFY(!m_editor->goToProductionAfterDualDialogue(script.blocks().last().blockId()));
}

// A revised page without a heading of its own continues the scene of the
// last numbered heading before it, on the pages as they now read.
void TestLatestRevisions::revisionPageBeginsInTheSceneBefore()
{
    m_editor->assignProductionSceneNumbers();
    m_document->setScriptLocked(true);
    ScreenplayEditor &editor = *m_editor;
    // Page 5 now reads without a heading, page 4 with an unnumbered one.
    const QString headingFour = editor.viewMainScreenplayPageBlocks(3).first().text();
    addRevision(4, QString(), 1, true,
                {ScreenplayBlock(950, SceneHeading, QStringLiteral("MONTAGE")),
                 ScreenplayBlock(951, Action, QStringLiteral("Short."))});
    addRevision(5, QString(), 1, true, revisionText(952, 3, QStringLiteral("R")));
    const int id = addRevision(5, QString(), 2, false, revisionText(900, 3, QStringLiteral("S"))).id;
    int scene = -1;
    QString heading;
    QVERIFY(!editor.resolveRevisionStartingProductionScene(scene, heading)); // not in revision mode
    QCOMPARE(scene, 0);
    QVERIFY(editor.enterRevisionMode(id));
    // The unnumbered MONTAGE heading does not count; the scene of page 3 does.
    QVERIFY(editor.resolveRevisionStartingProductionScene(scene, heading));
    const ScreenplayBlock pageThreeHeading = editor.viewMainScreenplayPageBlocks(2).first();
    QCOMPARE(scene, pageThreeHeading.blockId());
    QCOMPARE(heading, pageThreeHeading.text());
    QVERIFY(heading != headingFour);
}

// Each page of the view is laid out alone, but the blocks it holds whole
// keep the text layout of the pagination they were cut from; the result is
// exactly that of laying the page out from scratch.
void TestLatestRevisions::pagesKeepTheTextLayoutTheyWereCutFrom()
{
    ScriptFixture script;
    for (int scene = 1; scene <= 8; ++scene) {
        script.heading(QStringLiteral("INT. ROOM %1 - DAY").arg(scene)).action(7).cue(QStringLiteral("ANNA"));
        script.dialogue(4).parenthetical().dialogue(30).cue(QStringLiteral("BO")).dialogue(3);
        script.dual(QStringLiteral("ANNA"), 3, QStringLiteral("BO"), 2).action(25).transition();
    }
    m_editor->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    m_document->setScriptLocked(true);
    ScriptFixture revised;
    revised.heading(QStringLiteral("INT. ROOM 2 - NIGHT")).cue(QStringLiteral("ANNA")).dialogue(60).action(40);
    QList<ScreenplayBlock> revisionBlocks = revised.blocks();
    for (int i = 0; i < revisionBlocks.size(); ++i)
        revisionBlocks[i].setBlockId(900 + i);
    addRevision(3, QString(), 1, true, revisionBlocks);
    m_editor->rebuildLatestRevisionPageUnits();
    const auto &units = m_editor->latestRevisionPageUnitsValue();
    QVERIFY(units.size() > 10);

    QHash<int, const LayoutItem *> mainItems;
    for (const LayoutItem &item : m_editor->layoutItems()) {
        if (!item.isDualDialogue)
            mainItems.insert(m_editor->screenplayBlocks().at(item.blockIndex).blockId(), &item);
    }
    int shared = 0;
    int pieces = 0;
    int revisedItems = 0;
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : units) {
        const QList<LayoutItem> alone = m_editor->buildLayoutItemsForBlocks(unit.blocks, unit.dualDialogues);
        QCOMPARE(unit.layoutItems.size(), alone.size());
        for (int i = 0; i < alone.size(); ++i) {
            const LayoutItem &item = unit.layoutItems.at(i);
            QVERIFY2(sameItem(item, alone.at(i)), qPrintable(QStringLiteral("page %1 item %2")
                                                                 .arg(unit.pageNumber).arg(i)));
            revisedItems += unit.revisionId > 0 ? 1 : 0;
            const ScreenplayBlock &block = unit.blocks.at(item.blockIndex);
            const LayoutItem *source = mainItems.value(block.blockId());
            if (unit.revisionId > 0 || item.isDualDialogue || !source)
                continue;
            if (m_editor->screenplayBlocks().at(source->blockIndex) != block) {
                ++pieces; // a block split over a page break: laid out anew
                continue;
            }
            QCOMPARE(item.rendered.layouts.first().layout.data(),
                     source->rendered.layouts.first().layout.data());
            ++shared;
        }
    }
    QVERIFY(shared > 50);
    QVERIFY(pieces > 0);
    QVERIFY(revisedItems > 2);
}

QUILLANE_TEST_MAIN(TestLatestRevisions)
#include "tst_latestrevisions.moc"
