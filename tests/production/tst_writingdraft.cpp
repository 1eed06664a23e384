/*
 * Locks a production script, turns it into a writing draft and checks the result. The usual path
 * is to revise one page, take a block list from the editor (the latest revisions or the original
 * as locked) and pass it to createNewWritingDraft, whose second argument says whether the
 * production tags come along. The tests then read the editor, the document and the production data
 * again. They share the three-page script built by init, except for the catalogue and dual
 * dialogue tests, which set up a document and editor of their own. Page numbers given to
 * createRevisionForPage count from 0.
 */
#include "support/testmain.h"

#include "beats/altrail.h"
#include "editing/editortesthelpers.h"
#include "files/projectfilecontent.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "support/projectinvariants.h"
#include "support/scriptfixture.h"

#include <QSet>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

// Unlocking a production script into a new writing draft: the draft's
// blocks, ids and state, and what the production data keeps.
class TestWritingDraft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void draftFromTheLatestRevisions();
    void draftFromTheOriginalWhileARevisionIsOpen();
    void draftResetsTheProduction_data();
    void draftResetsTheProduction();
    void piecesApartGetIdsOfTheirOwn();
    void nothingToDraftChangesNothing();
    void theDraftsCataloguesAreItsOwn();
    void aPairOverARevisedPageStandsOnce_data();
    void aPairOverARevisedPageStandsOnce();

private:
    // Qt Test calls init and cleanup around every test and every data row, so these are built anew
    // each time and no state passes from one row to the next.
    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
    std::unique_ptr<AltRail> m_altRail;
};

namespace {

// A failing QVERIFY2 returns only from this helper: the failure is recorded with the repeated id
// as its message, but the calling test goes on to its next line.
void expectUniqueIds(const QList<ScreenplayBlock> &blocks)
{
    QSet<int> ids;
    for (const ScreenplayBlock &block : blocks) {
        QVERIFY2(!ids.contains(block.blockId()), qPrintable(QString::number(block.blockId())));
        ids.insert(block.blockId());
    }
}

} // namespace

void TestWritingDraft::init()
{
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    m_altRail = std::make_unique<AltRail>();
    m_editor->setDocument(m_document.get());
    m_editor->setAltRail(m_altRail.get());
    // Three pages: a long Action runs from page 1 onto page 2 with a bold run
    // over the break; page 3 is a scene of its own.
    ScriptFixture script;
    script.heading(QStringLiteral("INT. ONE - DAY")).action(70);
    script.heading(QStringLiteral("INT. TWO - DAY")).action(20);
    script.heading(QStringLiteral("INT. THREE - DAY")).action(40);
    QList<ScreenplayBlock> blocks = script.blocks();
    TextFormatRange bold;
    // The run covers characters 1500 to 2999 of the first Action. As the page break falls inside
    // it, each page's piece holds only part of the run, and a draft has to join the parts into one
    // range again to equal this block.
    bold.start = 1500;
    bold.length = 1500;
    bold.bold = true;
    blocks[1].formatRanges().append(bold);
    m_editor->setScreenplayBlocks(blocks, script.dualDialogues());
    m_editor->assignProductionSceneNumbers();
    m_document->setScriptLocked(true);
}

// The editor was given raw pointers to the rail and the document, so it is destroyed before both
// of them.
void TestWritingDraft::cleanup()
{
    m_editor.reset();
    m_altRail.reset();
    m_document.reset();
}

void TestWritingDraft::draftFromTheLatestRevisions()
{
    ScreenplayEditor &editor = *m_editor;
    // Copied before the revision exists, as the yardstick for the blocks of the pages that are not
    // revised.
    const QList<ScreenplayBlock> main = editor.screenplayBlocks();
    QCOMPARE(RevisionPages::pageCount(editor.layoutItems()), 3);
    // Page 2 is the third page here, the scene that shares no block with the split Action. The
    // text is changed through the returned pointer while the revision is still open, and locked
    // afterwards.
    ScreenplayRevision *revision = editor.createRevisionForPage(2, 0);
    revision->blocks.last().setText(QStringLiteral("The third page as revised."));
    QVERIFY(m_document->lockRevision(revision->id));
    const QList<ScreenplayBlock> latest = editor.latestRevisionScreenplayBlocks();
    // The split Action stands once per page in the view, under one id.
    QCOMPARE(std::count_if(latest.cbegin(), latest.cend(),
                           [&](const ScreenplayBlock &b) { return b.blockId() == main.at(1).blockId(); }),
             2);

    // Goes in with the split Action as two neighbouring blocks under one id, and has to come out
    // with that id standing once.
    QVERIFY(editor.createNewWritingDraft(latest, false));
    const QList<ScreenplayBlock> draft = editor.screenplayBlocks();
    expectUniqueIds(draft);
    QCOMPARE(draft.at(1), main.at(1)); // joined again, bold run and all
    QCOMPARE(draft.at(2), main.at(2));
    QCOMPARE(draft.last().text(), QStringLiteral("The third page as revised."));
    QVERIFY(!m_document->isScriptLocked());
    QVERIFY(editor.canModifyScreenplay());
    QVERIFY(m_document->revisions().isEmpty());
}

void TestWritingDraft::draftFromTheOriginalWhileARevisionIsOpen()
{
    ScreenplayEditor &editor = *m_editor;
    const QList<ScreenplayBlock> main = editor.screenplayBlocks();
    // These keys are typed on the locked script, outside any revision. Since main was copied
    // before them, the comparison further down shows that neither they nor the revision's words
    // reached the original blocks.
    editor.setCursorPosition(1, 0);
    EditorTest::keys(editor, QStringLiteral("Before the lock? "));
    const int id = editor.createRevisionForPage(0, 0)->id;
    QVERIFY(editor.enterRevisionMode(id));
    EditorTest::keys(editor, QStringLiteral("Revised words. "));
    QCOMPARE(editor.originalLockedScreenplayBlocks(), main);
    // Attached only after the typing and the change of mode, so a recorded signal can come only
    // from making the draft.
    QSignalSpy changes(&editor, &ScreenplayEditor::editorChanged);
    QVERIFY(editor.createNewWritingDraft(editor.originalLockedScreenplayBlocks(), false));
    QCOMPARE(editor.screenplayBlocks(), main);
    // The draft is made while the revision is still open, so the editor has to leave revision mode
    // by itself: the active id and the viewed page go back to 0 and the view to Original.
    QVERIFY(!editor.isRevisionMode());
    QCOMPARE(editor.activeRevisionIdValue(), 0);
    QCOMPARE(editor.revisionViewPageNumberValue(), 0);
    QVERIFY(!editor.isRevisionBrowsingPage());
    QCOMPARE(editor.mainScriptViewModeValue(), ScreenplayEditor::Original);
    QVERIFY(editor.latestRevisionPageUnitsValue().isEmpty());
    QCOMPARE(editor.cursorBlock(), 0);
    QCOMPARE(editor.cursorPos(), 0);
    QVERIFY(editor.hasUnsavedChanges());
    QVERIFY(editor.currentFilePath().isEmpty());
    QVERIFY(!changes.isEmpty());
    // The main script's own history comes along: undo never reaches the
    // revision's text.
    while (editor.canUndo())
        editor.performUndo();
    // The loop above ends when nothing is left to undo, so this looks at the oldest state the
    // history can reach.
    for (const ScreenplayBlock &block : editor.screenplayBlocks())
        QVERIFY(!block.text().contains(QLatin1String("Revised")));
}

void TestWritingDraft::draftResetsTheProduction_data()
{
    QTest::addColumn<bool>("carryOver");
    QTest::newRow("with the tags") << true;
    QTest::newRow("without them") << false;
}

// Puts one of each kind of production data in place first, so that an empty list after the draft
// means it was cleared and not that it was never filled.
void TestWritingDraft::draftResetsTheProduction()
{
    QFETCH(bool, carryOver);
    ScreenplayEditor &editor = *m_editor;
    ProductionData &production = *m_document->productionData();
    // Counted before the draft, because carrying the tags over has to keep the whole department
    // list, while a draft without them drops it.
    const int departments = int(production.departments().size());
    ProductionData::Person person;
    person.name = QStringLiteral("Ann");
    production.addPerson(person);
    ProductionData::ProductionItem item;
    item.name = QStringLiteral("gun");
    const int itemId = production.addItem(item);
    ProductionData::ProductionTag tag;
    tag.text = QStringLiteral("gun");
    tag.sceneBlockId = 1;
    tag.itemId = itemId;
    production.addTag(tag);
    editor.setPageNote(0, QStringLiteral("A note."), ScreenplayEditor::Blue);
    m_altRail->addMarker(editor.screenplayBlocks().at(1).blockId(), QStringLiteral("Alt"),
                         {editor.screenplayBlocks().at(1).blockId()});
    ScreenplayRevisionRelease *release = m_document->createRevisionRelease();
    Q_UNUSED(release)
    editor.createRevisionForPage(1, 0);
    // Read after the revision is made, so ids handed out up to here are counted. The draft may
    // raise the counter but not lower it, or a later block could get an id already used.
    const int idBefore = editor.nextBlockId();

    QVERIFY(editor.createNewWritingDraft(editor.originalLockedScreenplayBlocks(), carryOver));
    QVERIFY(production.scenes().isEmpty());
    QVERIFY(production.people().isEmpty());
    // A carried tag keeps its item; without carry-over neither stays.
    QCOMPARE(production.items().size(), carryOver ? 1 : 0);
    QCOMPARE(production.tags().size(), carryOver ? 1 : 0);
    QCOMPARE(int(production.departments().size()), carryOver ? departments : 0);
    // A new item never takes the id a kept tag still names.
    ProductionData::ProductionItem fresh;
    fresh.name = QStringLiteral("knife");
    // With carry-over the old item is still there, so the new id has to differ. Without it the
    // item is gone and its id may be used again, so the second half accepts any id. The item is
    // added in both rows, as addItem stands on the left of the condition.
    QVERIFY(production.addItem(fresh) != itemId || !carryOver);
    QVERIFY(m_document->revisions().isEmpty());
    QVERIFY(m_document->revisionReleases().isEmpty());
    // No revision or release is left to clash with, so both counters start at 1 again, unlike the
    // block id counter.
    QCOMPARE(m_document->nextRevisionId(), 1);
    QCOMPARE(m_document->nextRevisionReleaseId(), 1);
    QVERIFY(editor.pageNotes().isEmpty());
    QVERIFY(m_altRail->getMarkers().isEmpty());
    QVERIFY(editor.nextBlockId() >= idBefore);
}

// Pieces of one block that do not follow each other (a sub-page between
// them was replaced) keep their text where it stands, under ids of their own.
void TestWritingDraft::piecesApartGetIdsOfTheirOwn()
{
    // Block 90 stands between the two pieces of block 5, so they cannot be joined as neighbouring
    // pieces are.
    const QList<ScreenplayBlock> pieces = {ScreenplayBlock(5, Action, QStringLiteral("First half ")),
                                           ScreenplayBlock(90, Action, QStringLiteral("Between.")),
                                           ScreenplayBlock(5, Action, QStringLiteral("second half."))};
    // Read before the draft is made, since giving the second piece a new id moves the counter on.
    const int next = m_editor->nextBlockId();
    QVERIFY(m_editor->createNewWritingDraft(pieces, false));
    const QList<ScreenplayBlock> draft = m_editor->screenplayBlocks();
    QCOMPARE(EditorTest::script(*m_editor),
             QStringList({"Action:First half ", "Action:Between.", "Action:second half."}));
    expectUniqueIds(draft);
    // The first piece keeps id 5 and the later one gets a new id. That id has to lie above the
    // editor's own counter and above the highest id passed in: with a counter of 7, max(7, 91)
    // asks for at least 91, because 90 is taken by the block between. The counter then has to
    // stand beyond the new id.
    QCOMPARE(draft.at(0).blockId(), 5);
    QVERIFY(draft.at(2).blockId() >= std::max(next, 91));
    QVERIFY(m_editor->nextBlockId() > draft.at(2).blockId());
}

// Both refusals return false: an empty block list, which leaves the lock and the blocks as they
// were, and an editor that has no document, even when the blocks are good.
void TestWritingDraft::nothingToDraftChangesNothing()
{
    const QList<ScreenplayBlock> main = m_editor->screenplayBlocks();
    QVERIFY(!m_editor->createNewWritingDraft({}, true));
    QVERIFY(m_document->isScriptLocked());
    QCOMPARE(m_editor->screenplayBlocks(), main);
    ScreenplayEditor detached;
    QVERIFY(!detached.createNewWritingDraft(main, true));
}

// The character and location catalogues are those of the draft's own
// blocks, as opening the saved draft would give them, with the settings the
// production gave the names that stay.
void TestWritingDraft::theDraftsCataloguesAreItsOwn()
{
    // Declared before the editor, so it is destroyed after it; the editor holds a pointer to it.
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    EditorTest::load(editor, {"SceneHeading:INT. HOUSE - DAY", "Character:ANNA", "Dialogue:Hello.",
                              "Character:BOB", "Dialogue:Hi."});
    for (const QString &name : {QStringLiteral("ANNA"), QStringLiteral("BOB")})
        document.addCharacter(name);
    document.addSceneLocation(QStringLiteral("HOUSE"));
    // The setting to be kept: ANNA stays in the script, so her notes have to outlast the
    // rebuilding of the catalogue.
    document.character(QStringLiteral("ANNA"))->notes = QStringLiteral("The lead.");
    editor.assignProductionSceneNumbers();
    document.setScriptLocked(true);
    ScreenplayRevision *revision = editor.createRevisionForPage(0, 0);
    QVERIFY(revision);
    // Blocks 0 and 3 are the heading and BOB's name. Replacing them takes HOUSE and BOB out of the
    // draft and brings in BARN and CARA, while ANNA in block 1 is untouched.
    revision->blocks[0].setText(QStringLiteral("INT. BARN - DAY"));
    revision->blocks[3].setText(QStringLiteral("CARA"));
    QVERIFY(document.lockRevision(revision->id));

    QVERIFY(editor.createNewWritingDraft(editor.latestRevisionScreenplayBlocks(), false));
    QStringList characters, locations;
    for (const auto &entry : document.characters())
        characters << entry.name;
    for (const auto &entry : document.sceneLocations())
        locations << entry.name;
    // Only the set of names matters, so the order in which the catalogue lists them is taken out
    // of the comparison.
    characters.sort();
    QCOMPARE(characters, QStringList({"ANNA", "CARA"}));
    QCOMPARE(locations, QStringList({"BARN"}));
    QCOMPARE(document.character(QStringLiteral("ANNA"))->notes, QStringLiteral("The lead."));
    // CARA was never added by hand. Her single Character block is what gives her an entry and a
    // count of 1.
    QCOMPARE(document.character(QStringLiteral("CARA"))->usageCount, 1);
}

// The pair begins on page 1, after the opening scene on page 0. With 90 lines a side it fills
// pages 1 and 2, with 150 pages 1 to 3, which makes page 2 the last page in one case and the
// middle one in the other.
void TestWritingDraft::aPairOverARevisedPageStandsOnce_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("revisedPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("latest");
    QTest::newRow("its first page revised") << 90 << 1 << 2 << true;
    QTest::newRow("its last page revised") << 90 << 2 << 2 << true;
    QTest::newRow("its middle page revised") << 150 << 2 << 3 << true;
    QTest::newRow("from the script as locked") << 150 << 2 << 3 << false;
}

// A pair of speeches taller than a page reaches several pages; a draft made
// after one of those pages is revised holds each of its words once, every
// column block under an id of its own, and no pair that is not in it.
void TestWritingDraft::aPairOverARevisedPageStandsOnce()
{
    QFETCH(int, lines);
    QFETCH(int, revisedPage);
    QFETCH(int, pages);
    QFETCH(bool, latest);
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    ScriptFixture script;
    script.heading(QStringLiteral("INT. HALL - DAY")).action(20);
    script.dual(QStringLiteral("ANNA"), lines, QStringLiteral("BOB"), lines);
    script.heading(QStringLiteral("INT. ATTIC - DAY")).action(3);
    editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
    // A set, because one page can hold several layout items of the pair. The two checks after the
    // loop guard the rows themselves: if the layout changed, a row could otherwise pass without
    // revising the page it is named for.
    QSet<int> pairPages;
    for (const LayoutItem &item : editor.layoutItems()) {
        if (item.isDualDialogue)
            pairPages.insert(item.page);
    }
    QCOMPARE(int(pairPages.size()), pages);
    QVERIFY(pairPages.contains(revisedPage));
    // Block 2 follows the heading and the Action, so its id is the key of the pair. This copy is
    // the full text that the draft is measured against.
    const DualDialogueData whole = script.dualDialogues().value(script.blocks().at(2).blockId());
    editor.assignProductionSceneNumbers();
    document.setScriptLocked(true);
    // The revision is locked just as it was created, with no edits. Its words are therefore those
    // of the original page, and the same expected text serves both the latest and the original
    // rows.
    ScreenplayRevision *revision = editor.createRevisionForPage(revisedPage, 0);
    QVERIFY(revision);
    QVERIFY(document.lockRevision(revision->id));

    QVERIFY(editor.createNewWritingDraft(
        latest ? editor.latestRevisionScreenplayBlocks() : editor.originalLockedScreenplayBlocks(), false));
    const QStringList broken = ProjectInvariants::violations(editor);
    QVERIFY2(broken.isEmpty(), qPrintable(ProjectInvariants::report(broken)));
    const ProjectFileContent content = editor.projectFileContent();
    // The draft may hold the pair as several blocks, so the speeches are strung together in script
    // order. A page taken twice makes the text too long, and one left out makes it too short.
    QString left, right;
    QList<int> pairs;
    for (const ScreenplayBlock &block : editor.screenplayBlocks()) {
        if (block.type() != DualDialogue)
            continue;
        pairs.append(block.blockId());
        // A block with no stored pair yields an empty one here and adds no text; the comparison of
        // ids at the end is what names such a block.
        const DualDialogueData pair = content.dualDialogues.value(block.blockId());
        for (const ScreenplayBlock &speech : pair.left)
            left += speech.type() == Dialogue ? speech.text() : QString();
        for (const ScreenplayBlock &speech : pair.right)
            right += speech.type() == Dialogue ? speech.text() : QString();
    }
    QCOMPARE(left, whole.left.at(1).text());
    QCOMPARE(right, whole.right.at(1).text());
    // Both lists are sorted because only their contents count. Equal lists mean that every dual
    // dialogue block has its pair and that no pair is kept without a block.
    QList<int> kept = content.dualDialogues.keys();
    std::sort(kept.begin(), kept.end());
    std::sort(pairs.begin(), pairs.end());
    QCOMPARE(kept, pairs);
}

QUILLANE_TEST_MAIN(TestWritingDraft)
#include "tst_writingdraft.moc"
