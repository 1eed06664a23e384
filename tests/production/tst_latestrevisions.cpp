#include "support/pdftools.h"
#include "support/testmain.h"

#include "editing/editortesthelpers.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "support/scriptfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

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
    void pagesKeepThePlacesTheyWereCutFrom();
    void revisedPageInsideASpeechRepeatsTheCue();
    void repeatedCueSaysItContinuesOnce_data();
    void repeatedCueSaysItContinuesOnce();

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

// Each page of the view is the page it was cut from: the same places, the
// same "(MORE)" and repeated cues, the blocks it holds whole with the very
// text layout of that pagination, and the parts of split blocks laid out as
// the text they hold.
void TestLatestRevisions::pagesKeepThePlacesTheyWereCutFrom()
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
    const int revisionId = addRevision(3, QString(), 1, true, revisionBlocks).id;
    m_editor->rebuildLatestRevisionPageUnits();
    const auto &units = m_editor->latestRevisionPageUnitsValue();
    QVERIFY(units.size() > 10);

    const QList<LayoutItem> mainItems = m_editor->layoutItems();
    const QList<LayoutItem> revisionItems = m_editor->buildLayoutItemsForBlocks(revisionBlocks);
    const double printable = m_editor->screenplayLayout().printableHeight();
    int shared = 0;
    int pieces = 0;
    int marks = 0;
    int subPage = 0;
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : units) {
        const bool revisedPage = unit.revisionId == revisionId;
        const int page = revisedPage ? subPage++ : unit.pageNumber - 1;
        const QList<ScreenplayBlock> &sourceBlocks = revisedPage ? revisionBlocks : m_editor->screenplayBlocks();
        QList<LayoutItem> source;
        for (const LayoutItem &item : revisedPage ? revisionItems : mainItems) {
            if (item.page == page)
                source.append(item);
        }
        QCOMPARE(unit.layoutItems.size(), source.size());
        for (int i = 0; i < source.size(); ++i) {
            const LayoutItem &item = unit.layoutItems.at(i);
            const LayoutItem &from = source.at(i);
            const QString where = QStringLiteral("page %1 item %2").arg(unit.pageNumber).arg(i);
            QVERIFY2(item.blockIndex == i && item.page == 0 && item.y == from.y - page * printable
                         && item.spacingBefore == from.spacingBefore && item.height == from.height
                         && item.showMore == from.showMore && item.showContd == from.showContd
                         && item.contdCharacterName == from.contdCharacterName
                         && item.isDualDialogue == from.isDualDialogue,
                     qPrintable(where));
            marks += (item.showMore ? 1 : 0) + (item.showContd ? 1 : 0);
            if (item.isDualDialogue)
                continue;
            const ScreenplayBlock &block = unit.blocks.at(i);
            QCOMPARE(block.blockId(), sourceBlocks.at(from.blockIndex).blockId());
            if (sourceBlocks.at(from.blockIndex) == block) {
                // (the revision was paginated again here, with layouts of its own)
                if (!revisedPage) {
                    QCOMPARE(item.rendered.layouts.first().layout.data(),
                             from.rendered.layouts.first().layout.data());
                    ++shared;
                }
            } else {
                QVERIFY2(item.startLine == 0 && item.lineCount == from.lineCount
                             && item.rendered.lines.size() == from.lineCount,
                         qPrintable(where));
                ++pieces;
            }
        }
    }
    QVERIFY(shared > 50);
    QVERIFY(pieces > 0);
    QVERIFY(marks > 4);
    QVERIFY(subPage >= 2);
}

namespace {

// A speech that a page break splits: page 2 begins inside it.
ScriptFixture speechOverAPageBreak(const QString &cue)
{
    ScriptFixture script;
    script.heading().action(44).cue(cue).dialogue(20).action(4);
    return script;
}

// The cue repeated at the top of a page that begins inside a speech.
QString continuedCue(const QList<LayoutItem> &items, int page)
{
    for (const LayoutItem &item : items) {
        if (item.page == page)
            return item.showContd ? item.contdCharacterName : QString();
    }
    return QString();
}

// The lines of a page of the PDF the editor writes, as a reader sees them
// top to bottom, without the blank ones.
QStringList pdfPageLines(ScreenplayEditor &editor, const QString &path, int page)
{
    QString reason;
    if (!editor.writePdfFile(path, false, {}, &reason))
        return {QStringLiteral("not written: ") + reason};
    QStringList lines;
    for (const QString &line : PdfTools::text(path, page, PdfTools::TextMode::Layout).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

} // namespace

// A revised page cut from a page that began inside a speech begins with
// that speech's lines; it shows the speaker's cue with " (CONT'D)" at its
// top as the page did, in the revision, the latest revisions and their
// PDF, without a cue block of its own. So does a sub-page revision cut
// from such a sub-page.
void TestLatestRevisions::revisedPageInsideASpeechRepeatsTheCue()
{
    const ScriptFixture script = speechOverAPageBreak(QStringLiteral("ANNA"));
    m_editor->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    m_document->setScriptLocked(true);
    const QList<LayoutItem> mainItems = m_editor->layoutItems();
    QCOMPARE(continuedCue(mainItems, 1), QStringLiteral("ANNA"));
    QTemporaryDir dir;
    const QStringList lockedPage = pdfPageLines(*m_editor, dir.filePath(QStringLiteral("locked.pdf")), 2);
    QCOMPARE(lockedPage.mid(0, 2), QStringList({"2.", "ANNA (CONT'D)"}));

    ScreenplayRevision *revision = m_editor->createRevisionForPage(1, 0);
    QVERIFY(revision);
    const int revisionId = revision->id;
    QCOMPARE(revision->blocks.first().type(), Dialogue);
    QVERIFY(m_document->lockRevision(revisionId));

    // Laid out as the page it was cut from: the same places, the cue above.
    QVERIFY(m_editor->enterRevisionMode(revisionId));
    const QList<LayoutItem> revised = m_editor->layoutItems();
    QVERIFY(revised.first().showContd);
    QCOMPARE(revised.first().contdCharacterName, QStringLiteral("ANNA"));
    QCOMPARE(RevisionPages::pageCount(revised), 1);
    QList<double> mainPlaces;
    for (const LayoutItem &item : mainItems) {
        if (item.page == 1)
            mainPlaces << item.y - m_editor->screenplayLayout().printableHeight();
    }
    QList<double> revisedPlaces;
    for (const LayoutItem &item : revised)
        revisedPlaces << item.y;
    QCOMPARE(revisedPlaces, mainPlaces);
    m_editor->leaveRevisionMode();

    m_editor->setMainScriptViewMode(ScreenplayEditor::LatestRevisions);
    m_editor->prepareLatestRevisionView();
    const auto &units = m_editor->latestRevisionPageUnitsValue();
    QCOMPARE(units.size(), 2);
    QCOMPARE(units.at(1).revisionId, revisionId);
    QVERIFY(units.at(1).layoutItems.first().showContd);
    // With no release it has no revision header: it prints as it was.
    QCOMPARE(pdfPageLines(*m_editor, dir.filePath(QStringLiteral("latest.pdf")), 2), lockedPage);

    // The second page of a revision that grew begins inside its speech too:
    // a revision of that sub-page repeats the cue from its parent's page.
    m_editor->setMainScriptViewMode(ScreenplayEditor::Original);
    ScreenplayRevision *first = m_editor->createRevisionForPage(0, 0);
    QVERIFY(first);
    const int firstId = first->id;
    for (ScreenplayBlock &block : first->blocks) {
        if (block.type() == Dialogue)
            block.setText(block.text() + QLatin1Char(' ') + ScriptFixture::words(60, QLatin1Char('g')));
    }
    QVERIFY(m_document->lockRevision(firstId));
    QVERIFY(m_editor->enterRevisionMode(firstId));
    QCOMPARE(RevisionPages::pageCount(m_editor->layoutItems()), 2);
    QCOMPARE(continuedCue(m_editor->layoutItems(), 1), QStringLiteral("ANNA"));
    ScreenplayRevision *sub = m_editor->createRevisionForPage(0, 1);
    QVERIFY(sub);
    QCOMPARE(sub->pageSuffix, QStringLiteral("A"));
    QCOMPARE(sub->blocks.first().type(), Dialogue);
    const int subId = sub->id;
    QVERIFY(m_editor->switchActiveRevision(subId, 0));
    QCOMPARE(continuedCue(m_editor->layoutItems(), 0), QStringLiteral("ANNA"));
}

// The cue repeated above a continued speech says it continues once, also
// when the cue itself already says so.
void TestLatestRevisions::repeatedCueSaysItContinuesOnce_data()
{
    QTest::addColumn<QString>("cue");
    QTest::addColumn<QString>("repeated");
    QTest::newRow("plain") << "EDWARD" << "EDWARD (CONT'D)";
    QTest::newRow("with an extension") << "EDWARD (V.O.)" << "EDWARD (V.O.) (CONT'D)";
    QTest::newRow("already continued") << "EDWARD (CONT'D)" << "EDWARD (CONT'D)";
    QTest::newRow("continued in small letters") << "Edward (cont'd)" << "Edward (cont'd)";
}

void TestLatestRevisions::repeatedCueSaysItContinuesOnce()
{
    QFETCH(QString, cue);
    QFETCH(QString, repeated);
    const ScriptFixture script = speechOverAPageBreak(cue);
    m_editor->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    m_document->setScriptLocked(true);
    addRevision(1, QString(), 1, true, revisionText(900, 3, QStringLiteral("R")));
    QTemporaryDir dir;
    const QStringList top = {QStringLiteral("2."), repeated};
    QCOMPARE(pdfPageLines(*m_editor, dir.filePath(QStringLiteral("locked.pdf")), 2).mid(0, 2), top);
    m_editor->setMainScriptViewMode(ScreenplayEditor::LatestRevisions);
    m_editor->prepareLatestRevisionView();
    QCOMPARE(pdfPageLines(*m_editor, dir.filePath(QStringLiteral("latest.pdf")), 2).mid(0, 2), top);
}

QUILLANE_TEST_MAIN(TestLatestRevisions)
#include "tst_latestrevisions.moc"
