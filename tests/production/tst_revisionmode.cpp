/*
 * Runs the editor's lock and revision workflow end to end through a ScreenplayEditor bound to a
 * ScreenplayDocument. A test loads a script, locks it, asks createRevisionForPage for a revision
 * of a page counted from 0, enters it by id, types or browses, and leaves again. While a revision
 * is open the editor's block, layout and caret getters describe that revision, so the tests copy
 * the main script's state beforehand and compare it afterwards. The lock has to come before the
 * first revision, because an unlocked script gives none. Helpers reduce blocks to texts, ids or
 * words, so that copies under fresh ids can still be compared with their source.
 */
#include "support/testmain.h"

#include "editing/editortesthelpers.h"
#include "editing/modalanswer.h"
#include "files/fdxcodec.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "support/scriptfixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Locking a script and revising it page by page: the main script never
// changes, each revision keeps its own text and undo history, and nothing
// is lost between the lists or across a save.
class TestRevisionMode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so no test sees the lock, the revisions or the undo history of another.
    void init();
    void cleanup();

    void pagesCutTogetherGiveTheScriptBack();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row. Both must be slots and the names must match.
    void reviseEditSwitchLeaveSaveReopen_data();
    void reviseEditSwitchLeaveSaveReopen();
    void undoStaysInItsOwnList();
    void lockedMainScriptRefusesEveryEdit_data();
    void lockedMainScriptRefusesEveryEdit();
    void lockedRevisionRefusesEditsAndAsksForARevision();

    void existingUnlockedRevisionIsReturned();
    void revisionOfASubPage();
    void dualDialoguePageIsKept();
    void dualDialogueOverPageBreaksKeepsEachWordOnce_data();
    void dualDialogueOverPageBreaksKeepsEachWordOnce();
    void everyPageOfAnImportedScriptKeepsItsWords();
    void browsingOntoAPageWhereAPairGoesOn_data();
    void browsingOntoAPageWhereAPairGoesOn();
    void tagsOnThePageAreCarriedOver();
    void browsingNeighbouringPages();
    void leavingWhileBrowsingStoresTheOpenRevision();
    void refusals();
    void newProjectLeavesRevisionModeWithoutStoring();
    void revisionWithoutBlocksOpensSafely();

    void lockNumbersScenes();
    void lockPinsTagsToTheirPlaces();
    void lookups();

private:
    // An editor with the document it works on. The order of the members matters: they are
    // destroyed in reverse, so the document outlives the editor that was given its address.
    struct Fixture
    {
        ScreenplayDocument document;
        ScreenplayEditor editor;
        Fixture() { editor.setDocument(&document); }
    };
    void loadLongScript(Fixture &f);
    // Brings a loaded script into the state in which revisions can be made. Call it after the
    // draft edits of a test, since the main script takes no more edits afterwards.
    void lock(Fixture &f);

    // Rebuilt by init. Tests that need a second, independent editor, such as the one that reopens
    // a saved file, make a local Fixture beside this one.
    std::unique_ptr<Fixture> m_f;
    // Holds the saved project files; QTemporaryDir deletes the directory with its contents when it
    // is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Words of ten letters in one letter per block, so every block's text can
// be told from the others.
QString wordsOf(QChar letter, int count)
{
    // The last character is the running number modulo 10. For 'a' and 12 words the text runs
    // aaaaaaaaa0 to aaaaaaaaa9, then aaaaaaaaa0 and aaaaaaaaa1 again, so a word can occur several
    // times in its block. With the joining spaces, n words make 11n - 1 characters: 60 words are
    // 659.
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString(9, letter) + QString::number(i % 10));
    return list.join(QLatin1Char(' '));
}

QList<int> idsOf(const QList<ScreenplayBlock> &blocks)
{
    QList<int> ids;
    for (const ScreenplayBlock &block : blocks)
        ids.append(block.blockId());
    return ids;
}

// Gives "keyword:text" per block and leaves out ids and format runs, so a revision's copy can be
// compared with the page it came from. The columns of a dual dialogue are not in the block's text
// and have to be compared separately.
QStringList textsOf(const QList<ScreenplayBlock> &blocks)
{
    QStringList texts;
    for (const ScreenplayBlock &block : blocks)
        texts.append(blockTypeKeyword(block.type()) + QLatin1Char(':') + block.text());
    return texts;
}

// The records of a project file that hold the main script's text.
QStringList mainScriptRecords(const QString &path, const QList<int> &mainDualIds)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable")};
    QStringList records;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(QLatin1String("BLOCK|")) || text.startsWith(QLatin1String("FORMAT|")))
            records.append(text);
        // Dual dialogue copied into revisions has ids of its own, so records starting with DUAL
        // count only when their second field, split at the bars, is the id of a pair of the main
        // script. That lets a file saved before the lock be compared with one saved after
        // revising.
        if (text.startsWith(QLatin1String("DUAL"))
            && mainDualIds.contains(text.section(QLatin1Char('|'), 1, 1).toInt()))
            records.append(text);
    }
    return records;
}

// The first page on which an item satisfies the test; -1 when none does.
int pageWhere(const ScreenplayEditor &editor,
              const std::function<bool(const LayoutItem &, const ScreenplayBlock &)> &test)
{
    // Items are tried in layout order and the page returned counts from 0. A block split over
    // pages has several items with the same blockIndex, so a test on the item can pick the
    // continuation and not just the start of the block. The index refers to the list the editor
    // shows at the moment.
    for (const LayoutItem &item : editor.layoutItems()) {
        if (test(item, editor.screenplayBlocks().at(item.blockIndex)))
            return item.page;
    }
    return -1;
}

// Types at the start of the first Action (or Dialogue) block.
void typeAtFirstTextBlock(ScreenplayEditor &editor, const QString &text)
{
    // An Action anywhere in the list wins over an earlier Dialogue; Dialogue is the fallback for
    // pages that hold no Action. The caller has to have a page with one of the two, since
    // otherwise index ends up one past the last block.
    const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
    int index = 0;
    while (index < blocks.size() && blocks.at(index).type() != Action)
        ++index;
    if (index == blocks.size()) {
        index = 0;
        while (index < blocks.size() && blocks.at(index).type() != Dialogue)
            ++index;
    }
    editor.setCursorPosition(index, 0);
    // The text goes through the key notation, in which names in braces such as {Enter} are special
    // keys. The callers end their text with a space to keep it apart from the word that follows.
    EditorTest::keys(editor, text);
}

// Works on its own copy of the block and returns it, so the caller has to assign the result back.
// The run covers the characters from start up to, but not including, start + length.
ScreenplayBlock withRun(ScreenplayBlock block, int start, int length)
{
    TextFormatRange run;
    run.start = start;
    run.length = length;
    run.bold = true;
    block.formatRanges().append(run);
    return block;
}

} // namespace

void TestRevisionMode::init()
{
    // The old fixture and directory are already gone through cleanup, so a test starts with an
    // unlocked, empty document.
    m_f = std::make_unique<Fixture>();
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestRevisionMode::cleanup()
{
    m_f.reset();
    m_dir.reset();
}

// About seven pages: an Action with a bold run across a page break, a
// speech that continues over a break, a dual dialogue and a heading that
// does not count as a scene.
void TestRevisionMode::loadLongScript(Fixture &f)
{
    // Each scene adds ten blocks and uses fourteen ids, because the dual dialogue takes one id for
    // itself and four for its columns. In the first scene the heading has id 1 and index 0, the
    // pair id 9 and index 8, the last Action id 14 and index 9; the second scene starts at id 15
    // and index 10. Tests refer to these indices: 1 is an Action, 2 is ALICE and 3 is her speech.
    QList<ScreenplayBlock> blocks;
    QHash<int, DualDialogueData> dual;
    int id = 1;
    auto add = [&](ScreenplayBlockType type, const QString &text) {
        blocks.append(ScreenplayBlock(id++, type, text));
    };
    // Twenty-five letters, without w. A scene draws seven of them, so three scenes use a to u and
    // no two blocks share a letter. More than three scenes would wrap around and make texts alike.
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvxyz");
    int letter = 0;
    auto next = [&]() { return letters.at(letter++ % letters.size()); };
    for (int scene = 0; scene < 3; ++scene) {
        add(SceneHeading, QStringLiteral("INT. ROOM %1 - DAY").arg(scene + 1));
        add(Action, wordsOf(next(), 60));
        add(Character, QStringLiteral("ALICE"));
        add(Dialogue, wordsOf(next(), 12));
        add(SceneHeading, QStringLiteral("MONTAGE"));
        add(Character, QStringLiteral("BOB"));
        add(Dialogue, wordsOf(next(), 150));
        add(Action, wordsOf(next(), 20));
        // The pair takes its id before its columns do. The same id is the key in the hash, which
        // is how the block in the list finds its columns.
        const int dualId = id++;
        blocks.append(ScreenplayBlock(dualId, DualDialogue));
        DualDialogueData data;
        data.left = {ScreenplayBlock(id++, Character, QStringLiteral("CARL")),
                     ScreenplayBlock(id++, Dialogue, wordsOf(next(), 8))};
        data.right = {ScreenplayBlock(id++, Character, QStringLiteral("DANA")),
                      ScreenplayBlock(id++, Dialogue, wordsOf(next(), 6))};
        dual.insert(dualId, data);
        add(Action, wordsOf(next(), 90));
        // The Action has 90 words, or 989 characters, and the run covers 300 to 799. It is long
        // enough to give both halves of the block a part of the bold text when a page ends inside
        // it.
        blocks.last() = withRun(blocks.last(), 300, 500); // bold across the page break
    }
    f.editor.setScreenplayBlocks(blocks, dual);
    // Puts the caret in ALICE's first speech. Several tests expect to find it back here, at block
    // 3 and for some also position 4, after leaving a revision, so a change here has to be carried
    // over to them.
    f.editor.setCursorPosition(3, 4);
}

// Numbers the scenes and pins the tags while the text is final but not yet flagged as locked. The
// numbering has to be there before a revision is made, because a copied heading is expected to
// show the number of its source.
void TestRevisionMode::lock(Fixture &f)
{
    f.editor.assignProductionSceneNumbers();
    f.editor.resolveProductionTagOccurrencesForLock();
    f.document.setScriptLocked(true);
}

// Cut page by page, a split block's pieces carry one id and join into its
// whole text, with its runs in the same places.
void TestRevisionMode::pagesCutTogetherGiveTheScriptBack()
{
    loadLongScript(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    const QList<ScreenplayBlock> script = editor.screenplayBlocks();
    const int pages = RevisionPages::pageCount(editor.layoutItems());
    // Guards the test itself: on a shorter script there would be too few page breaks for the cut
    // to prove much.
    QVERIFY(pages >= 6);

    QList<ScreenplayBlock> joined;
    for (int page = 0; page < pages; ++page) {
        for (const ScreenplayBlock &piece : editor.viewMainScreenplayPageBlocks(page)) {
            // Pieces of one block follow each other directly, so comparing with the last joined
            // block is enough to recognise a continuation.
            if (!joined.isEmpty() && joined.last().blockId() == piece.blockId()) {
                ScreenplayBlock &whole = joined.last();
                // Has to be read before setText makes the text longer, as it is the place where
                // the new piece begins in the whole block.
                const int offset = int(whole.text().size());
                whole.setText(whole.text() + piece.text());
                // A piece counts its runs from its own start. If the page broke after 600
                // characters, the bold run from 300 to 799 would come as start 300, length 300 in
                // the first piece and start 0, length 200 in the second. Adding the offset gives
                // 600, which is where the first part ends, so the two merge back into length 500.
                for (TextFormatRange run : piece.formatRanges()) {
                    run.start += offset;
                    // A run cut by the break joins its other half again.
                    if (!whole.formatRanges().isEmpty()
                        && whole.formatRanges().last().start + whole.formatRanges().last().length
                            == run.start)
                        whole.formatRanges().last().length += run.length;
                    else
                        whole.formatRanges().append(run);
                }
            } else {
                joined.append(piece);
            }
        }
    }
    // The texts are compared first because a difference then shows up as readable strings; the
    // comparison of the whole blocks follows. Both also require that no space is lost at a cut,
    // since the pieces are joined without adding one.
    QCOMPARE(textsOf(joined), textsOf(script));
    QCOMPARE(joined, script);
    // Nothing of the layout's own texts is copied.
    for (const ScreenplayBlock &block : joined) {
        QVERIFY(!block.text().contains(QLatin1String("(MORE)")));
        QVERIFY(!block.text().contains(QLatin1String("CONT'D")));
    }
}

void TestRevisionMode::reviseEditSwitchLeaveSaveReopen_data()
{
    // The row carries a word and not a page number, because the page with a split Action or a dual
    // dialogue is known only after the script has been laid out.
    QTest::addColumn<QString>("page");
    QTest::newRow("top") << "top";
    QTest::newRow("middle") << "middle";
    QTest::newRow("end") << "end";
    QTest::newRow("split action with a bold run") << "split action";
    QTest::newRow("speech continued over the break") << "continued speech";
    QTest::newRow("dual dialogue") << "dual";
}

void TestRevisionMode::reviseEditSwitchLeaveSaveReopen()
{
    QFETCH(QString, page);
    loadLongScript(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    ScreenplayDocument &document = m_f->document;
    const QString before = m_dir->filePath(QStringLiteral("before.qlne"));
    // Saved before the lock, to be the reference for the byte comparison at the end.
    QVERIFY(editor.saveProjectToFile(before));
    lock(*m_f);

    // Copies of the main script as it is locked. They are needed because the editor's own getters
    // turn to the revision's content once one is entered.
    const QList<ScreenplayBlock> mainBefore = editor.screenplayBlocks();
    const QHash<int, DualDialogueData> dualBefore = editor.dualDialogues();
    const int pages = RevisionPages::pageCount(editor.layoutItems());
    int pageIndex = -1;
    if (page == QLatin1String("top"))
        pageIndex = 0;
    else if (page == QLatin1String("middle"))
        pageIndex = pages / 2;
    else if (page == QLatin1String("end"))
        pageIndex = pages - 1;
    else if (page == QLatin1String("split action"))
        pageIndex = pageWhere(editor, [](const LayoutItem &item, const ScreenplayBlock &block) {
            // A start line above 0 means that the item continues a block begun on an earlier page,
            // and the format runs single out the long Actions with the bold text.
            return block.type() == Action && item.startLine > 0 && !block.formatRanges().isEmpty();
        });
    else if (page == QLatin1String("continued speech"))
        pageIndex = pageWhere(editor, [](const LayoutItem &item, const ScreenplayBlock &) {
            return item.showContd;
        });
    else
        pageIndex = pageWhere(editor, [](const LayoutItem &item, const ScreenplayBlock &) {
            return item.isDualDialogue;
        });
    // Catches a script or layout change that removes the wanted kind of page; without it the index
    // -1 would go on into the calls below.
    QVERIFY2(pageIndex >= 0, "the script has no such page");
    const QList<ScreenplayBlock> pageBefore = editor.viewMainScreenplayPageBlocks(pageIndex);
    // Ids are handed out upwards from here, so an id at or above this value cannot belong to a
    // block of the main script.
    const int firstFreshId = editor.nextBlockId();

    // Revise the page: its pieces under fresh ids, headings keeping their
    // scene numbers, dual dialogue columns copied.
    ScreenplayRevision *created = editor.createRevisionForPage(pageIndex, 0);
    QVERIFY(created);
    // The id is kept and the pointer is not used again after the next check, because more
    // revisions are added to the document later and the pointer may not survive that.
    const int first = created->id;
    // The page argument counts from 0 while pageNumber counts from 1, so page index 3 is stored as
    // page 4.
    QCOMPARE(created->pageNumber, pageIndex + 1);
    QVERIFY(editor.enterRevisionMode(first));
    QCOMPARE(textsOf(editor.screenplayBlocks()), textsOf(pageBefore));
    const ProductionData &production = *document.productionData();
    for (int i = 0; i < editor.screenplayBlocks().size(); ++i) {
        const ScreenplayBlock &block = editor.screenplayBlocks().at(i);
        QVERIFY(block.blockId() >= firstFreshId);
        // The runs are compared with those of the cut piece, not of the main block: they are
        // counted from the start of the piece, also when the block began on the page before.
        QCOMPARE(block.formatRanges(), pageBefore.at(i).formatRanges());
        // Scene numbers are looked up by block id, so a heading copied under a fresh id needs a
        // number entry of its own to show the same text.
        if (block.type() == SceneHeading)
            QCOMPARE(production.sceneNumberTextForBlockId(block.blockId()),
                     production.sceneNumberTextForBlockId(pageBefore.at(i).blockId()));
        // A pair is copied in two places: the block in the revision's list and its columns in the
        // hash under the new block id. Comparing the block texts alone would not notice missing
        // columns.
        if (block.type() == DualDialogue) {
            const DualDialogueData copy = editor.dualDialogues().value(block.blockId());
            QCOMPARE(textsOf(copy.left), textsOf(dualBefore.value(pageBefore.at(i).blockId()).left));
            QCOMPARE(textsOf(copy.right), textsOf(dualBefore.value(pageBefore.at(i).blockId()).right));
            QVERIFY(!idsOf(mainBefore).contains(copy.left.first().blockId()));
        }
    }

    // Edit it: type, break a line, undo and redo one step.
    typeAtFirstTextBlock(editor, QStringLiteral("FIRSTEDIT "));
    const QStringList afterTyping = EditorTest::script(editor);
    // Breaking a line changes the number of blocks as well as the text, so the undo and redo that
    // follow have to restore the structure too.
    EditorTest::keys(editor, QStringLiteral("{End}{Enter}second line"));
    const QStringList firstEdited = EditorTest::script(editor);
    EditorTest::keys(editor, QStringLiteral("{C-z}"));
    QVERIFY(EditorTest::script(editor) != firstEdited);
    EditorTest::keys(editor, QStringLiteral("{C-y}"));
    QCOMPARE(EditorTest::script(editor), firstEdited);
    QVERIFY(afterTyping.join(QString()).contains(QLatin1String("FIRSTEDIT")));

    // A second revision of a neighbouring page, edited too.
    editor.leaveRevisionMode();
    QCOMPARE(editor.screenplayBlocks(), mainBefore);
    // Takes the following page, or the one before when the revised page is the last: of seven
    // pages, index 6 gives 5. It must be a different page, because asking again for one with an
    // unlocked revision returns that revision.
    const int otherIndex = pageIndex + 1 < pages ? pageIndex + 1 : pageIndex - 1;
    ScreenplayRevision *other = editor.createRevisionForPage(otherIndex, 0);
    QVERIFY(other);
    const int second = other->id;
    QVERIFY(editor.enterRevisionMode(second));
    typeAtFirstTextBlock(editor, QStringLiteral("SECONDEDIT "));
    const QStringList secondEdited = EditorTest::script(editor);

    // Back and forth: each keeps its edits.
    QVERIFY(editor.switchActiveRevision(first, 0));
    QCOMPARE(EditorTest::script(editor), firstEdited);
    QVERIFY(editor.switchActiveRevision(second, 0));
    QCOMPARE(EditorTest::script(editor), secondEdited);
    QVERIFY(editor.switchActiveRevision(first, 0));

    editor.leaveRevisionMode();
    QCOMPARE(editor.screenplayBlocks(), mainBefore);
    // The caret of the main script, where loadLongScript put it, comes back too, although it was
    // moved about in both revisions.
    QCOMPARE(editor.cursorBlock(), 3);
    QCOMPARE(editor.cursorPos(), 4);
    // Looks up the main script's pairs one by one, since the editor's hash can also hold the pairs
    // copied for revisions and would then not equal the old one.
    for (auto it = dualBefore.cbegin(); it != dualBefore.cend(); ++it)
        QCOMPARE(editor.dualDialogues().value(it.key()), it.value());

    // Saved and opened again: the main script is byte for byte what it was
    // before the lock, and each revision reads as edited.
    const QString after = m_dir->filePath(QStringLiteral("after.qlne"));
    QVERIFY(editor.saveProjectToFile(after));
    // A second editor and document, so that what is compared can have come only from the file.
    Fixture reopened;
    QVERIFY(reopened.editor.openProjectFromFile(after));
    QCOMPARE(reopened.editor.screenplayBlocks(), mainBefore);
    QCOMPARE(mainScriptRecords(after, dualBefore.keys()), mainScriptRecords(before, dualBefore.keys()));
    QVERIFY(reopened.document.isScriptLocked());
    QVERIFY(reopened.editor.enterRevisionMode(first));
    QCOMPARE(EditorTest::script(reopened.editor), firstEdited);
    // The first revision is open in the reopened editor while the old one shows the main script.
    // The hashes are still comparable, as the revisions' pairs are kept beside those of the script
    // in both states.
    QCOMPARE(reopened.editor.dualDialogues(), editor.dualDialogues());
    QVERIFY(reopened.editor.switchActiveRevision(second, 0));
    QCOMPARE(EditorTest::script(reopened.editor), secondEdited);
}

// Undo in one list never reaches into another: not into the other
// revision, not into the main script, not across leaving and coming back.
void TestRevisionMode::undoStaysInItsOwnList()
{
    loadLongScript(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    // Edits made on the draft stay in the main script's history.
    editor.setCursorPosition(1, 0);
    EditorTest::keys(editor, QStringLiteral("Draft words here. "));
    lock(*m_f);
    const QList<ScreenplayBlock> mainBefore = editor.screenplayBlocks();

    const int a = editor.createRevisionForPage(1, 0)->id;
    const int b = editor.createRevisionForPage(2, 0)->id;
    QVERIFY(editor.enterRevisionMode(a));
    const QStringList aOriginal = EditorTest::script(editor);
    typeAtFirstTextBlock(editor, QStringLiteral("Alpha one. Alpha two. "));
    const QStringList aEdited = EditorTest::script(editor);

    QVERIFY(editor.switchActiveRevision(b, 0));
    const QStringList bOriginal = EditorTest::script(editor);
    // Both the main script and the first revision have undo steps by now, so a history shared
    // between lists would make this true.
    QVERIFY(!editor.canUndo());
    // Pressing undo on an empty history has to leave the text as it is, however often the key is
    // repeated.
    for (int i = 0; i < 10; ++i)
        EditorTest::keys(editor, QStringLiteral("{C-z}"));
    QCOMPARE(EditorTest::script(editor), bOriginal);
    typeAtFirstTextBlock(editor, QStringLiteral("Beta. "));
    const QStringList bEdited = EditorTest::script(editor);

    // Leave and come back: a's history is still its own.
    editor.leaveRevisionMode();
    QVERIFY(editor.enterRevisionMode(a));
    QCOMPARE(EditorTest::script(editor), aEdited);
    // The typed text has 22 characters and is taken back by at most 20 presses, so undo works in
    // steps of more than one character. Presses left over once the original text is reached have
    // to do nothing; the redo loop below relies on the same.
    for (int i = 0; i < 20; ++i)
        EditorTest::keys(editor, QStringLiteral("{C-z}"));
    QCOMPARE(EditorTest::script(editor), aOriginal);
    for (int i = 0; i < 20; ++i)
        EditorTest::keys(editor, QStringLiteral("{C-y}"));
    QCOMPARE(EditorTest::script(editor), aEdited);

    QVERIFY(editor.switchActiveRevision(b, 0));
    QCOMPARE(EditorTest::script(editor), bEdited);
    editor.leaveRevisionMode();

    // The locked main script takes no undo, even with a draft history.
    QSignalSpy requests(&editor, &ScreenplayEditor::revisionRequested);
    EditorTest::keys(editor, QStringLiteral("{C-z}"));
    editor.performUndo();
    editor.performRedo();
    QCOMPARE(editor.screenplayBlocks(), mainBefore);
    QCOMPARE(requests.size(), 1);
}

void TestRevisionMode::lockedMainScriptRefusesEveryEdit_data()
{
    using Edit = std::function<void(ScreenplayEditor &)>;
    // The edit itself is the test data. The lambdas are wrapped in Edit because a row has to be
    // given the column's exact type, and a bare lambda has a type of its own.
    QTest::addColumn<Edit>("edit");
    // True for the rows that send keys to the editor: a refused key emits revisionRequested. The
    // rows that call the editor's methods, use the mouse or open the menu are refused silently.
    QTest::addColumn<bool>("asksForRevision");
    auto keys = [](const QString &sequence) {
        return Edit([sequence](ScreenplayEditor &e) { EditorTest::keys(e, sequence); });
    };
    auto selectSome = [](ScreenplayEditor &e) { e.setTextSelection(1, 0, 1, 12); };
    QTest::newRow("typing") << keys(QStringLiteral("x")) << true;
    QTest::newRow("backspace") << keys(QStringLiteral("{BS}")) << true;
    QTest::newRow("delete") << keys(QStringLiteral("{Del}")) << true;
    QTest::newRow("enter") << keys(QStringLiteral("{Enter}")) << true;
    QTest::newRow("ctrl+v") << keys(QStringLiteral("{C-v}")) << true;
    QTest::newRow("ctrl+x") << keys(QStringLiteral("{C-x}")) << true;
    QTest::newRow("ctrl+d") << keys(QStringLiteral("{C-d}")) << true;
    QTest::newRow("ctrl+b") << keys(QStringLiteral("{C-b}")) << true;
    QTest::newRow("ctrl+z") << keys(QStringLiteral("{C-z}")) << true;
    QTest::newRow("em dash") << keys(QStringLiteral("{C--}")) << true;
    QTest::newRow("paste") << Edit([](ScreenplayEditor &e) {
        // Puts text on the clipboard first, so that the paste calls really have something to
        // insert and are stopped by the lock alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        e.performTextPaste();
        e.performSmartPaste();
    }) << false;
    QTest::newRow("pasted screenplay") << Edit([](ScreenplayEditor &e) {
        // The script's own ids run up to 42, so 900 cannot be mistaken for one of its blocks; the
        // same goes for 901 in the placement row.
        e.insertPastedScreenplay({ScreenplayBlock(900, Action, QStringLiteral("pasted"))});
    }) << false;
    QTest::newRow("text cut") << Edit([=](ScreenplayEditor &e) {
        selectSome(e);
        e.performTextCut();
        e.deleteSelectedText();
    }) << false;
    QTest::newRow("block cut and delete") << Edit([](ScreenplayEditor &e) {
        e.setSelectedBlockIds({e.screenplayBlocks().at(1).blockId()});
        e.performCut();
        e.deleteSelectedBlocks(true);
        e.removeBlockById(e.screenplayBlocks().at(2).blockId(), true);
        e.removeBlocksByIds({e.screenplayBlocks().at(2).blockId()}, true);
    }) << false;
    // These commands act on the block the caret is in, so the caret is moved to a fitting one
    // before each group: the Action at 1, the character name at 2, the heading at 0. The fixed
    // indices hold throughout because no command may change the list.
    QTest::newRow("block commands") << Edit([](ScreenplayEditor &e) {
        e.setCursorPosition(1, 5);
        e.insertActionBlock();
        e.insertCharacterBlock();
        e.insertSceneHeadingBlock();
        e.insertDialogueBlock();
        e.insertParentheticalBlock();
        e.insertTransitionBlock();
        e.replaceTransition(QStringLiteral("CUT TO:"));
        e.splitCurrentBlockAtCursor();
        e.deleteCurrentBlock();
        e.setCursorPosition(2, 0);
        e.replaceCharacter(QStringLiteral("ZED"));
        e.replaceCharacterSuffix(QStringLiteral("(V.O.)"));
        e.removeCharacterSuffix();
        e.deleteCharacterUnit();
        e.setCursorPosition(0, 0);
        e.commitSceneHeading(QStringLiteral("EXT."), QStringLiteral("SEA"), QStringLiteral("NIGHT"));
        e.mergeAdjacentBlocks(2, 3);
        e.normalizeDocument();
    }) << false;
    QTest::newRow("rename") << Edit([](ScreenplayEditor &e) {
        e.renameCharacter(QStringLiteral("ALICE"), QStringLiteral("ALICIA"));
    }) << false;
    QTest::newRow("find and replace") << Edit([](ScreenplayEditor &e) {
        // Searching is no edit and has to succeed on a locked script. It also selects a word for
        // replaceSelection, which would otherwise have nothing to replace.
        QVERIFY(e.findNext(QStringLiteral("aaaaaaaaa1")));
        e.replaceSelection(QStringLiteral("aaaaaaaaa1"), QStringLiteral("zz"));
        e.replaceAll(QStringLiteral("aaaaaaaaa2"), QStringLiteral("zz"));
    }) << false;
    QTest::newRow("formatting") << Edit([=](ScreenplayEditor &e) {
        selectSome(e);
        e.toggleBoldSelection();
        e.toggleItalicSelection();
        e.toggleUnderlineSelection();
        e.setSelectionPointSize(18);
        e.setSelectionTextColor(Qt::red);
        e.setSelectionHighlightColor(Qt::yellow);
        e.removeAllEditorialColors();
    }) << false;
    QTest::newRow("mouse drag") << Edit([](ScreenplayEditor &e) {
        const QRectF band = e.editorRect();
        e.mousePress(QPointF(band.left() + 30, 80), false);
        e.mouseMove(QPointF(band.left() + 200, 200));
        e.mouseRelease(QPointF(band.left() + 200, 200));
        e.setSelectedBlockIds({e.screenplayBlocks().at(1).blockId()});
        e.mousePress(QPointF(band.left() + 30, 300), false);
        e.mouseRelease(QPointF(band.left() + 30, 300));
    }) << false;
    QTest::newRow("pending block placement") << Edit([](ScreenplayEditor &e) {
        // Sets up a cut block waiting for its place and then tries both ways of putting it down,
        // the direct call and a click on the page.
        e.setPendingCut({ScreenplayBlock(901, Action, QStringLiteral("moved"))}, {});
        e.performPendingInsertion(1, true);
        e.mousePress(QPointF(e.editorRect().left() + 30, 80), false);
    }) << false;
    QTest::newRow("block menu: cut, create ALT, dual dialogue, delete") << Edit([](ScreenplayEditor &e) {
        QSignalSpy alts(&e, &ScreenplayEditor::createAltRequested);
        for (const QString &entry : {QStringLiteral("Cut"), QStringLiteral("Create ALT"),
                                     QStringLiteral("Make Dual Dialogue"), QStringLiteral("Delete")}) {
            // Selects ALICE and BOB with their speeches, two complete speeches that could form a
            // dual dialogue. The selection is set again for each entry, so that one choice does
            // not depend on what the previous one left selected.
            e.setSelectedBlockIds({e.screenplayBlocks().at(2).blockId(), e.screenplayBlocks().at(3).blockId(),
                                   e.screenplayBlocks().at(5).blockId(), e.screenplayBlocks().at(6).blockId()});
            ModalAnswer::Seen seen;
            // The answer is arranged before the menu is opened, as it has to be given while the
            // menu is up; seen is read directly after the call returns. The menu still opens on a
            // locked script, but its entries must have no effect.
            ModalAnswer::chooseInMenu(entry, &seen);
            e.showSemanticSelectionMenu();
            QVERIFY(seen.opened);
        }
        QCOMPARE(alts.size(), 0);
    }) << false;
    QTest::newRow("undo and redo") << Edit([](ScreenplayEditor &e) {
        e.performUndo();
        e.performRedo();
    }) << false;
}

void TestRevisionMode::lockedMainScriptRefusesEveryEdit()
{
    QFETCH(std::function<void(ScreenplayEditor &)>, edit);
    QFETCH(bool, asksForRevision);
    loadLongScript(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    // An edit of the draft, so that undo would have something to take back.
    editor.setCursorPosition(1, 0);
    EditorTest::keys(editor, QStringLiteral("Draft. "));
    lock(*m_f);
    const QList<ScreenplayBlock> before = editor.screenplayBlocks();
    const QHash<int, DualDialogueData> dualBefore = editor.dualDialogues();
    editor.setCursorPosition(1, 3);
    // Created after the setup, so that typing the draft text and moving the caret cannot count as
    // requests.
    QSignalSpy requests(&editor, &ScreenplayEditor::revisionRequested);

    edit(editor);
    QCOMPARE(textsOf(editor.screenplayBlocks()), textsOf(before));
    QCOMPARE(editor.screenplayBlocks(), before);
    QCOMPARE(editor.dualDialogues(), dualBefore);
    // Holds in both directions: a key that asks for no revision fails, and so does a direct call
    // that asks for one.
    QCOMPARE(!requests.isEmpty(), asksForRevision);
    if (asksForRevision) {
        // The request carries the page number counted from 1 and the sub-page counted from 0. The
        // caret is in the second block, which stands on page 1, and the main script has no
        // sub-pages, hence 1 and 0.
        QCOMPARE(requests.first().at(0).toInt(), 1);
        QCOMPARE(requests.first().at(1).toInt(), 0);
    }
}

// A locked revision is read-only; a key asks for a new revision of its page
// from the sub-page the caret is on.
void TestRevisionMode::lockedRevisionRefusesEditsAndAsksForARevision()
{
    loadLongScript(*m_f);
    lock(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    const int id = editor.createRevisionForPage(3, 0)->id;
    QVERIFY(editor.enterRevisionMode(id));
    // Grow it onto a second sub-page, with a last block of its own there,
    // then lock it.
    editor.setCursorPosition(int(editor.screenplayBlocks().size()) - 1, 0);
    // Starting at the last block, 250 words or 2749 characters push the text over the end of the
    // page. The short block after them then stands on the later sub-page, which gives the caret a
    // place there.
    EditorTest::keys(editor, wordsOf(QLatin1Char('q'), 250) + QStringLiteral(" {End}{Enter}Tail."));
    QVERIFY(RevisionPages::pageCount(editor.layoutItems()) >= 2);
    // Locked while it is open in the editor; canModifyScreenplay has to follow the document at
    // once, without leaving and entering again.
    QVERIFY(m_f->document.lockRevision(id));
    QVERIFY(!editor.canModifyScreenplay());
    const QStringList locked = EditorTest::script(editor);

    QSignalSpy requests(&editor, &ScreenplayEditor::revisionRequested);
    // The caret goes to the end of the last block, so the request below has to name a later
    // sub-page and not the first.
    editor.setCursorPosition(int(editor.screenplayBlocks().size()) - 1,
                             int(editor.screenplayBlocks().last().text().size()));
    EditorTest::keys(editor, QStringLiteral("x{BS}"));
    editor.insertActionBlock();
    QCOMPARE(EditorTest::script(editor), locked);
    // Two keys make two requests; insertActionBlock is refused without adding a third.
    QCOMPARE(requests.size(), 2);
    // The revision was made from page index 3, so the request names page 4. The call further down
    // takes the index again and therefore passes 3.
    QCOMPARE(requests.first().at(0).toInt(), 4);
    QVERIFY(requests.first().at(1).toInt() >= 1);

    // The request's sub-page gives the new revision its suffix and parent.
    ScreenplayRevision *sub = editor.createRevisionForPage(3, requests.first().at(1).toInt());
    QVERIFY(sub);
    QCOMPARE(sub->parentRevisionId, id);
    QCOMPARE(sub->pageSuffix, RevisionPages::subPageLetters(requests.first().at(1).toInt()));
}

void TestRevisionMode::existingUnlockedRevisionIsReturned()
{
    loadLongScript(*m_f);
    lock(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    ScreenplayRevision *first = editor.createRevisionForPage(2, 0);
    QVERIFY(first);
    const int id = first->id;
    // Reading the next id does not use it up. If it is unchanged after the second call, no blocks
    // were copied for a revision that is then thrown away.
    const int nextBlockId = editor.nextBlockId();
    const int revisions = int(m_f->document.revisions().size());
    ScreenplayRevision *again = editor.createRevisionForPage(2, 0);
    QCOMPARE(again->id, id);
    QCOMPARE(int(m_f->document.revisions().size()), revisions);
    QCOMPARE(editor.nextBlockId(), nextBlockId);
    // Once locked, the page gets a new revision numbered after it.
    QVERIFY(m_f->document.lockRevision(id));
    // The locked revision can no longer be edited, so the same call now makes a fresh one. Its
    // revision number counts on from the locked one, from 1 to 2.
    ScreenplayRevision *newer = editor.createRevisionForPage(2, 0);
    QVERIFY(newer && newer->id != id);
    QCOMPARE(newer->revisionNumber, 2);
}

// From sub-page 2 of an open revision whose suffix is A, the new revision
// is AB of the same page, with the open one as its parent.
void TestRevisionMode::revisionOfASubPage()
{
    loadLongScript(*m_f);
    lock(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    ScreenplayRevision *base = editor.createRevisionForPage(4, 0);
    // The returned pointer leads to the document's own revision, so suffix and text can be
    // prepared through it. This has to happen before enterRevisionMode, which loads the blocks
    // into the editor.
    base->pageSuffix = QStringLiteral("A");
    const int baseId = base->id;
    // Three sub-pages of text.
    base->blocks.append(ScreenplayBlock(editor.nextBlockId(), Action, wordsOf(QLatin1Char('s'), 600)));
    QVERIFY(editor.enterRevisionMode(baseId));
    QVERIFY(RevisionPages::pageCount(editor.layoutItems()) >= 3);

    // Sub-page 2 stands for the letter B, which is appended to the suffix A of the open revision.
    // Sub-page 0 adds no letter, which is why the call below finds the open revision.
    ScreenplayRevision *fromTwo = editor.createRevisionForPage(4, 2);
    QVERIFY(fromTwo);
    QCOMPARE(fromTwo->pageSuffix, QStringLiteral("AB"));
    QCOMPARE(fromTwo->parentRevisionId, baseId);
    QCOMPARE(fromTwo->pageNumber, 5);
    // From sub-page 0 the suffix stays A: that is the open revision itself.
    QCOMPARE(editor.createRevisionForPage(4, 0)->id, baseId);

    // Switching onto a sub-page puts the caret on its first block.
    QVERIFY(editor.switchActiveRevision(baseId, 2));
    const LayoutItem *firstOnTwo = nullptr;
    for (const LayoutItem &item : editor.layoutItems()) {
        if (item.page == 2) {
            firstOnTwo = &item;
            break;
        }
    }
    QVERIFY(firstOnTwo);
    QCOMPARE(editor.cursorBlock(), firstOnTwo->blockIndex);
    QCOMPARE(editor.cursorPos(), 0);
}

// A page whose only item is a dual dialogue still gives a revision, with
// the columns copied under the new block.
void TestRevisionMode::dualDialoguePageIsKept()
{
    ScriptFixture script;
    script.heading().action(50).dual(QStringLiteral("ANN"), 3, QStringLiteral("BEN"), 3);
    m_f->editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
    lock(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    // The heading and the 50 lines of action fill the page before, which leaves the pair alone on
    // the last one. The check below fails if a layout change moves something else there.
    const int last = RevisionPages::pageCount(editor.layoutItems()) - 1;
    QCOMPARE(editor.viewMainScreenplayPageBlocks(last).size(), 1);
    ScreenplayRevision *revision = editor.createRevisionForPage(last, 0);
    QVERIFY(revision);
    QCOMPARE(revision->blocks.size(), 1);
    const ScreenplayBlock &block = revision->blocks.first();
    QCOMPARE(block.type(), DualDialogue);
    // The pair was added last, so the last block of the fixture is the source that the copy is
    // compared with.
    const int sourceId = script.blocks().last().blockId();
    QVERIFY(block.blockId() != sourceId);
    QCOMPARE(textsOf(editor.dualDialogues().value(block.blockId()).right),
             textsOf(script.dualDialogues().value(sourceId).right));
}

namespace {

// Words that each occur once: the letter and a running number.
QString numberedWords(QChar letter, int count)
{
    QStringList list;
    // Six letters and a number padded to four digits, so word 7 of 'l' is llllll0007. Unlike the
    // words of wordsOf these do not repeat within a block, so a line that is lost, doubled or out
    // of order changes the list.
    for (int i = 0; i < count; ++i)
        list.append(QString(6, letter) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    return list.join(QLatin1Char(' '));
}

// Every word of the blocks in reading order: those outside dual dialogue,
// then those of the left columns, then those of the right columns (a pair
// over a page break is read page by page, each column on its own).
QStringList wordsIn(const QList<ScreenplayBlock> &blocks, const QHash<int, DualDialogueData> &dual)
{
    QStringList outside;
    QStringList left;
    QStringList right;
    auto add = [](QStringList &words, const ScreenplayBlock &block) {
        static const QRegularExpression space(QStringLiteral("\\s+"));
        words.append(block.text().split(space, Qt::SkipEmptyParts));
    };
    for (const ScreenplayBlock &block : blocks) {
        if (block.type() != DualDialogue) {
            add(outside, block);
            continue;
        }
        // A pair whose id is not in the hash yields empty columns. Its words are then missing from
        // the result, so a broken link between block and columns shows up as a failed comparison.
        const DualDialogueData data = dual.value(block.blockId());
        for (const ScreenplayBlock &column : data.left)
            add(left, column);
        for (const ScreenplayBlock &column : data.right)
            add(right, column);
    }
    // Gathering each column over all the pieces makes a pair cut over two pages read the same as
    // the whole pair: left part one, left part two, then the right parts. The bars mark the ends
    // of the lists, so a word that changes column is noticed as well.
    return outside + QStringList{QStringLiteral("|")} + left + QStringList{QStringLiteral("|")} + right;
}

} // namespace

namespace {

// A heading, action, a dual dialogue of ANN and BEN with speeches of the
// given numbers of words, and action after it; returns the pair's id.
int loadPair(ScreenplayEditor &editor, int actionLines, int leftWords, int rightWords)
{
    ScriptFixture script;
    script.heading().action(actionLines);
    // Continues after the ids that the fixture has handed out, so the pair, its columns and the
    // closing Action cannot share an id with the blocks before them.
    int id = script.nextId();
    const int dualId = id++;
    DualDialogueData pair;
    pair.left = {ScreenplayBlock(id++, Character, QStringLiteral("ANN")),
                 ScreenplayBlock(id++, Dialogue, numberedWords(QLatin1Char('l'), leftWords))};
    pair.right = {ScreenplayBlock(id++, Character, QStringLiteral("BEN")),
                  ScreenplayBlock(id++, Dialogue, numberedWords(QLatin1Char('r'), rightWords))};
    QList<ScreenplayBlock> blocks = script.blocks();
    blocks.append(ScreenplayBlock(dualId, DualDialogue));
    // Action after the pair shows whether the text that follows is still placed once, on the page
    // where the pair ends.
    blocks.append(ScreenplayBlock(id++, Action, numberedWords(QLatin1Char('a'), 40)));
    editor.setScreenplayBlocks(blocks, {{dualId, pair}});
    return dualId;
}

} // namespace

void TestRevisionMode::dualDialogueOverPageBreaksKeepsEachWordOnce_data()
{
    // The two speeches have different lengths, so one column can run out while the other goes on
    // to the next page. The last row is the plain case in which nothing is cut.
    QTest::addColumn<int>("actionBefore");
    QTest::addColumn<int>("leftWords");
    QTest::addColumn<int>("rightWords");
    QTest::newRow("left speech over three pages") << 10 << 450 << 90;
    QTest::newRow("both speeches over two pages") << 20 << 220 << 200;
    QTest::newRow("right speech longer") << 5 << 6 << 300;
    QTest::newRow("pair on one page") << 10 << 30 << 30;
}

// A pair taller than a page breaks inside its speeches: each page holds
// only its own lines of them, in the revisions, in the latest-revisions
// view (laid out on one page each) and in a draft made from it.
void TestRevisionMode::dualDialogueOverPageBreaksKeepsEachWordOnce()
{
    QFETCH(int, actionBefore);
    QFETCH(int, leftWords);
    QFETCH(int, rightWords);
    ScreenplayEditor &editor = m_f->editor;
    loadPair(editor, actionBefore, leftWords, rightWords);
    lock(*m_f);
    // The whole script's words before any revision exists. The views, the revisions and the new
    // draft below all have to give this same list.
    const QStringList all = wordsIn(editor.screenplayBlocks(), editor.dualDialogues());
    const int pages = RevisionPages::pageCount(editor.layoutItems());

    // Puts the latest-revisions view back together into one list of blocks and compares its words
    // with the script's. It uses QVERIFY2 so that a failure tells whether it came from the
    // unrevised or the revised pass.
    auto checkView = [&](const char *when) {
        editor.rebuildLatestRevisionPageUnits();
        QList<ScreenplayBlock> seen;
        QHash<int, DualDialogueData> seenDual;
        for (const ScreenplayEditor::LatestRevisionPageUnit &unit : editor.latestRevisionPageUnitsValue()) {
            QVERIFY2(RevisionPages::pageCount(unit.layoutItems) == 1, when);
            // Each unit's pieces under ids of their own, so none hides another.
            for (ScreenplayBlock block : unit.blocks) {
                if (block.type() == DualDialogue) {
                    const DualDialogueData columns = unit.dualDialogues.value(block.blockId());
                    // A pair cut over unrevised pages can appear in several units under the same
                    // id, and in one hash the last part would replace the others. The size of the
                    // list gives a new id for each block: a pair in third place gets 100002. The
                    // columns have to be fetched under the old id before this.
                    block.setBlockId(100000 + int(seen.size()));
                    seenDual.insert(block.blockId(), columns);
                }
                seen.append(block);
            }
        }
        QVERIFY2(wordsIn(seen, seenDual) == all, when);
    };
    checkView("unrevised");

    QList<ScreenplayBlock> revised;
    QList<int> revisionIds;
    for (int page = 0; page < pages; ++page) {
        ScreenplayRevision *revision = editor.createRevisionForPage(page, 0);
        QVERIFY(revision);
        // The blocks are copied out straight away, because making the next revision may move the
        // one the pointer refers to.
        revised.append(revision->blocks);
        revisionIds.append(revision->id);
    }
    // The hash of the editor can be used as it is here, since the copies have ids of their own.
    // The names ANN and BEN may occur just once too, so the later parts of a pair hold lines of
    // speech without repeating the name.
    QCOMPARE(wordsIn(revised, editor.dualDialogues()), all);

    for (int revisionId : std::as_const(revisionIds))
        QVERIFY(m_f->document.lockRevision(revisionId));
    checkView("revised");
    // Replaces the editor's script with one made from the latest revisions. The getters below
    // describe the new draft, whose cut pairs still have to add up to the original words.
    QVERIFY(editor.createNewWritingDraft(editor.latestRevisionScreenplayBlocks(), false));
    QCOMPARE(wordsIn(editor.screenplayBlocks(), editor.dualDialogues()), all);
}

void TestRevisionMode::browsingOntoAPageWhereAPairGoesOn_data()
{
    // The revised page counts from 0, unlike the page numbers in the rows' comment. The first row
    // revises index 1, which is page 2, and steps forward to index 2, page 3, where the pair goes
    // on.
    QTest::addColumn<int>("revisedPage");
    QTest::addColumn<bool>("next");
    // The pair starts page 2 and goes on over pages 3 and 4.
    QTest::newRow("next onto its second page") << 1 << true;
    QTest::newRow("previous onto its second page") << 3 << false;
    QTest::newRow("next onto its third page") << 2 << true;
    QTest::newRow("previous onto its first page") << 2 << false;
}

// A page browsed to with the arrows shows what that page holds of a dual
// dialogue taller than a page: its own lines of the two speeches, on one
// page, not the whole pair from its start.
void TestRevisionMode::browsingOntoAPageWhereAPairGoesOn()
{
    QFETCH(int, revisedPage);
    QFETCH(bool, next);
    ScreenplayEditor &editor = m_f->editor;
    const int dualId = loadPair(editor, 10, 450, 90);
    const DualDialogueData pair = editor.dualDialogues().value(dualId);
    lock(*m_f);
    // Copies of the blocks and the layout, which belong together: cutting a page needs the items
    // that were made from these very blocks, and the editor's own change when the revision is
    // entered.
    const QList<ScreenplayBlock> main = editor.screenplayBlocks();
    const QList<LayoutItem> mainItems = editor.layoutItems();
    QVERIFY(RevisionPages::pageCount(mainItems) >= 5);

    ScreenplayRevision *revision = editor.createRevisionForPage(revisedPage, 0);
    QVERIFY(revision);
    QVERIFY(editor.enterRevisionMode(revision->id));
    QVERIFY(next ? editor.showNextRevisionPage() : editor.showPreviousRevisionPage());
    const int shown = revisedPage + (next ? 1 : -1);
    // The page on show is reported counted from 1, while shown is an index.
    QCOMPARE(editor.revisionViewPageNumberValue(), shown + 1);

    QStringList expected;
    // What the page should hold is cut from the main script and compared with what the layout
    // items actually draw. Blocks outside the pair add nothing to either list, as just the columns
    // are read.
    for (const RevisionPages::Piece &piece : RevisionPages::cut(main, mainItems, shown)) {
        for (const ScreenplayBlock &block : piece.dualLeft + piece.dualRight)
            expected << block.text();
    }
    QStringList onShow;
    for (const LayoutItem &item : editor.layoutItems()) {
        for (const ScreenplayBlock &block : item.dualLeftBlocks + item.dualRightBlocks)
            onShow << block.text();
    }
    // Two empty lists would be equal, so this makes sure that the page really holds a part of the
    // pair.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(onShow, expected);
    QCOMPARE(RevisionPages::pageCount(editor.layoutItems()), 1);
    // The script's own pair is untouched.
    QCOMPARE(editor.dualDialogues().value(dualId), pair);
    editor.leaveRevisionMode();
    QCOMPARE(editor.layoutItems().size(), mainItems.size());
}

// A real script, every page revised and locked: each revision holds its
// page's words, and the latest revisions read as the script did.
void TestRevisionMode::everyPageOfAnImportedScriptKeepsItsWords()
{
    FdxCodec::Script script;
    QString error;
    QVERIFY2(FdxCodec::readFile(QuillaneTest::sharedDataPath(QStringLiteral("fdx/Big-Fish.fdx")), script,
                                &error),
             qPrintable(error));
    ScreenplayEditor &editor = m_f->editor;
    editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    lock(*m_f);
    const QStringList all = wordsIn(editor.screenplayBlocks(), editor.dualDialogues());
    const int pages = RevisionPages::pageCount(editor.layoutItems());
    // Makes sure that the script was read and laid out in full; a nearly empty one would pass the
    // checks below without testing anything.
    QVERIFY(pages > 100);
    QList<ScreenplayBlock> revised;
    for (int page = 0; page < pages; ++page) {
        ScreenplayRevision *revision = editor.createRevisionForPage(page, 0);
        QVERIFY(revision);
        revised.append(revision->blocks);
        // Unlike in the test with the single pair, each revision is locked before the next is
        // made. Revisions are still cut from the main script, so an earlier one does not shift the
        // pages after it.
        QVERIFY(m_f->document.lockRevision(revision->id));
    }
    QCOMPARE(wordsIn(revised, editor.dualDialogues()), all);
    editor.rebuildLatestRevisionPageUnits();
    // One unit for each page of the script, and one page for each unit: a page on which a pair
    // merely goes on must neither vanish nor grow by the rest of the pair.
    QCOMPARE(int(editor.latestRevisionPageUnitsValue().size()), pages);
    for (const ScreenplayEditor::LatestRevisionPageUnit &unit : editor.latestRevisionPageUnitsValue())
        QCOMPARE(RevisionPages::pageCount(unit.layoutItems), 1);
    QCOMPARE(wordsIn(editor.latestRevisionScreenplayBlocks(), editor.dualDialogues()), all);
}

void TestRevisionMode::tagsOnThePageAreCarriedOver()
{
    ScreenplayEditor &editor = m_f->editor;
    // The word car stands in the heading and alone in the first Action, cart in the second. The
    // last block contains van just as the end of caravan.
    EditorTest::load(editor, {"SceneHeading:INT. GARAGE - DAY - car", "Action:The car stops.",
                              "Action:The cart stops.", "Action:A caravan, 4car and car_x."});
    ProductionData &production = *m_f->document.productionData();
    auto tag = [&](const QString &text, QList<int> departments) {
        ProductionData::ProductionTag t;
        // The loaded blocks are numbered from 1, so this is the id of the heading and puts the
        // tags in its scene.
        t.sceneBlockId = 1;
        t.text = text;
        t.departmentIds = departments;
        production.addTag(t);
    };
    tag(QStringLiteral("car"), {3});
    tag(QStringLiteral("cart"), {4, 5});
    tag(QStringLiteral("GARAGE"), {6}); // only in the heading
    tag(QStringLiteral("   "), {7});
    tag(QStringLiteral("van"), {8}); // only inside a word
    lock(*m_f);
    ScreenplayRevision *revision = editor.createRevisionForPage(0, 0);
    QVERIFY(revision);
    // Of five tags two are carried over, in the order they were added and with their departments.
    // GARAGE has no match outside the heading, the blank tag has no text to look for, and van does
    // not stand as a word.
    QCOMPARE(revision->tagCarryovers.size(), 2);
    QCOMPARE(revision->tagCarryovers.at(0).text, QStringLiteral("car"));
    QCOMPARE(revision->tagCarryovers.at(0).departmentIds, QList<int>({3}));
    QCOMPARE(revision->tagCarryovers.at(1).text, QStringLiteral("cart"));
    QCOMPARE(revision->tagCarryovers.at(1).departmentIds, QList<int>({4, 5}));
}

void TestRevisionMode::browsingNeighbouringPages()
{
    loadLongScript(*m_f);
    lock(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    const int pages = RevisionPages::pageCount(editor.layoutItems());
    // Page 3 has a locked revision, page 4 is open for editing.
    const int locked = editor.createRevisionForPage(2, 0)->id;
    QVERIFY(m_f->document.lockRevision(locked));
    // Gives the locked revision a text that the main script does not have, so that showing the
    // script's own page 3 by mistake would be noticed. It was the last one added, hence last().
    m_f->document.revisions().last().blocks = {ScreenplayBlock(editor.nextBlockId(), Action,
                                                               QStringLiteral("Locked page three."))};
    const int open = editor.createRevisionForPage(3, 0)->id;
    QVERIFY(editor.enterRevisionMode(open));
    typeAtFirstTextBlock(editor, QStringLiteral("Open edit. "));
    const QStringList edited = EditorTest::script(editor);
    QVERIFY(editor.canModifyScreenplay());

    // Browsing starts from the open revision of page 4, whose edits have to be kept while the
    // editor shows another page.
    QVERIFY(editor.showPreviousRevisionPage());
    QVERIFY(editor.isRevisionBrowsingPage());
    QCOMPARE(editor.revisionViewPageNumberValue(), 3);
    QCOMPARE(editor.displayedRevisionId(), locked);
    QCOMPARE(EditorTest::script(editor), QStringList({"Action:Locked page three."}));
    // Read-only for every path while browsing.
    QVERIFY(!editor.canModifyScreenplay());
    editor.insertActionBlock();
    QCOMPARE(EditorTest::script(editor), QStringList({"Action:Locked page three."}));

    // A page without a revision is shown from the main script, under the revision id 0. The page
    // number 2 corresponds to the index 1 in the comparison.
    QVERIFY(editor.showPreviousRevisionPage()); // page 2, unrevised
    QCOMPARE(editor.displayedRevisionId(), 0);
    QCOMPARE(textsOf(editor.screenplayBlocks()), textsOf(editor.viewMainScreenplayPageBlocks(1)));
    QVERIFY(editor.showPreviousRevisionPage()); // page 1
    // At the first page the step is refused and the view stays where it is; the last page behaves
    // likewise further down.
    QVERIFY(!editor.showPreviousRevisionPage());
    QCOMPARE(editor.revisionViewPageNumberValue(), 1);

    // Three steps lead from page 1 over 2 and 3 to 4.
    for (int page = 2; page <= 4; ++page)
        QVERIFY(editor.showNextRevisionPage());
    // Back on the open revision, caret on its first block.
    QVERIFY(!editor.isRevisionBrowsingPage());
    QCOMPARE(EditorTest::script(editor), edited);
    QCOMPARE(editor.cursorBlock(), 0);
    QVERIFY(editor.canModifyScreenplay());

    // The loop ends even if browsing stops working, because a failed QVERIFY returns from the
    // test.
    while (editor.revisionViewPageNumberValue() < pages)
        QVERIFY(editor.showNextRevisionPage());
    const QStringList lastPage = EditorTest::script(editor);
    QVERIFY(!editor.showNextRevisionPage());
    QCOMPARE(EditorTest::script(editor), lastPage);
    QCOMPARE(editor.revisionViewPageNumberValue(), pages);
}

void TestRevisionMode::leavingWhileBrowsingStoresTheOpenRevision()
{
    loadLongScript(*m_f);
    lock(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    const QList<ScreenplayBlock> main = editor.screenplayBlocks();
    const int id = editor.createRevisionForPage(1, 0)->id;
    QVERIFY(editor.enterRevisionMode(id));
    typeAtFirstTextBlock(editor, QStringLiteral("Kept. "));
    // Taken before browsing, when the editor's list is still that of the open revision. After the
    // next step it holds the neighbouring page, and storing that on leaving would overwrite the
    // edits.
    const QList<ScreenplayBlock> edited = editor.screenplayBlocks();
    QVERIFY(editor.showNextRevisionPage());
    editor.leaveRevisionMode();
    QCOMPARE(editor.screenplayBlocks(), main);
    QCOMPARE(editor.cursorBlock(), 3);
    QCOMPARE(m_f->document.revisions().first().blocks, edited);
    QVERIFY(!editor.isRevisionBrowsingPage());
    // Outside revision mode there is no page on view, which is reported as 0.
    QCOMPARE(editor.revisionViewPageNumberValue(), 0);
}

void TestRevisionMode::refusals()
{
    ScreenplayEditor &editor = m_f->editor;
    loadLongScript(*m_f);
    // Not locked: no revision.
    QVERIFY(!editor.createRevisionForPage(0, 0));
    lock(*m_f);
    QVERIFY(!editor.createRevisionForPage(-1, 0));
    QVERIFY(!editor.createRevisionForPage(0, -1));
    QVERIFY(!editor.createRevisionForPage(500, 0)); // no such page
    QVERIFY(!editor.enterRevisionMode(0));
    QVERIFY(!editor.enterRevisionMode(42));
    QVERIFY(!editor.switchActiveRevision(1, 0)); // not in revision mode
    QVERIFY(!editor.showNextRevisionPage());
    // The ids are kept, not pointers or positions, as the first revision is removed from the list
    // further down and the second one moves up.
    const int a = editor.createRevisionForPage(0, 0)->id;
    const int b = editor.createRevisionForPage(1, 0)->id;
    QVERIFY(editor.enterRevisionMode(a));
    // A refused call has to leave no trace: no change signal and the same active revision.
    QSignalSpy changes(&editor, &ScreenplayEditor::editorChanged);
    // Entering works just from the main script. With a revision open, switchActiveRevision is the
    // way to another one.
    QVERIFY(!editor.enterRevisionMode(b));
    QVERIFY(!editor.switchActiveRevision(42, 0));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(editor.activeRevisionIdValue(), a);
    // A revision that has gone stores nothing back and edits nothing.
    m_f->document.revisions().removeFirst();
    QVERIFY(!editor.canModifyScreenplay());
    QVERIFY(editor.switchActiveRevision(b, 0));
    QCOMPARE(editor.activeRevisionIdValue(), b);
    editor.leaveRevisionMode();
    QVERIFY(!editor.isRevisionMode());
}

void TestRevisionMode::newProjectLeavesRevisionModeWithoutStoring()
{
    loadLongScript(*m_f);
    lock(*m_f);
    ScreenplayEditor &editor = m_f->editor;
    const int id = editor.createRevisionForPage(1, 0)->id;
    QVERIFY(editor.enterRevisionMode(id));
    typeAtFirstTextBlock(editor, QStringLiteral("Lost with the project. "));
    // Clearing comes with an open, edited revision. Its text is dropped, and so are the kept main
    // script, the undo steps and the list of revisions.
    editor.clearProject();
    QVERIFY(!editor.isRevisionMode());
    QCOMPARE(editor.activeRevisionIdValue(), 0);
    QVERIFY(editor.originalLockedScreenplayBlocks().isEmpty());
    QVERIFY(!editor.canUndo());
    QVERIFY(m_f->document.revisions().isEmpty());
}

// A revision read from a file without any block opens and takes keys
// without harm.
void TestRevisionMode::revisionWithoutBlocksOpensSafely()
{
    loadLongScript(*m_f);
    lock(*m_f);
    // Built by hand and appended directly, because a revision made through the editor would have
    // the blocks of its page.
    ScreenplayRevision empty;
    empty.id = 9;
    empty.pageNumber = 2;
    m_f->document.revisions().append(empty);
    ScreenplayEditor &editor = m_f->editor;
    QVERIFY(editor.enterRevisionMode(9));
    // With no block to stand on, the caret is at -1. The keys below, among them Enter, Backspace
    // and undo, must not take this value as an index.
    QCOMPARE(editor.cursorBlock(), -1);
    EditorTest::keys(editor, QStringLiteral("abc{Enter}{BS}{C-z}"));
    // Browsing away and back stores and reloads the revision, which has to work with an empty list
    // too.
    QVERIFY(editor.showNextRevisionPage());
    QVERIFY(editor.showPreviousRevisionPage());
    editor.leaveRevisionMode();
    QCOMPARE(editor.cursorBlock(), 3);
}

void TestRevisionMode::lockNumbersScenes()
{
    ScreenplayEditor &editor = m_f->editor;
    EditorTest::load(editor, {"SceneHeading:", "Action:One.", "SceneHeading:INT. HALL - DAY",
                              "SceneHeading:MONTAGE", "SceneHeading:ext. yard - night",
                              "SceneHeading:EST. CITY"});
    const ProductionData &production = *m_f->document.productionData();
    QSignalSpy repaints(&editor, &ScreenplayEditor::repaintRequested);
    editor.assignProductionSceneNumbers();
    // One repaint for the whole numbering and not one per scene.
    QCOMPARE(repaints.size(), 1);
    QStringList numbers;
    for (const ScreenplayBlock &block : editor.screenplayBlocks())
        numbers.append(production.sceneNumberTextForBlockId(block.blockId()));
    // The numbers follow the headings that count as scenes: the empty heading gets 1, the hall 2,
    // the lower-case yard 3 and the city 4. MONTAGE gets no number and does not use one up, and
    // neither does the Action.
    QCOMPARE(numbers, QStringList({"1", "", "2", "", "3", "4"}));
    // A script without headings locks with no scenes.
    EditorTest::load(editor, {"Action:Nothing here."});
    // Numbering again replaces the earlier scenes, so nothing may remain of the four numbers given
    // above.
    editor.assignProductionSceneNumbers();
    QVERIFY(production.scenes().isEmpty());
}

void TestRevisionMode::lockPinsTagsToTheirPlaces()
{
    ScreenplayEditor &editor = m_f->editor;
    // The ids are 1 to 7 in this order. The scene headings are 1 and 6; block 5 follows MONTAGE,
    // and block 7 belongs to the road.
    EditorTest::load(editor, {"SceneHeading:INT. TRACK - DAY", "Action:Cars race past the car.",
                              "Action:A GUN and a gun.", "SceneHeading:MONTAGE", "Action:car again",
                              "SceneHeading:EXT. ROAD - DAY", "Action:car"});
    ProductionData &production = *m_f->document.productionData();
    auto tag = [&](int scene, const QString &text) {
        ProductionData::ProductionTag t;
        t.sceneBlockId = scene;
        t.text = text;
        t.departmentIds = {1};
        // A made-up place in a block that does not exist. It has to disappear when the lock works
        // out the real ones.
        t.occurrences = {{99, 99, 0, 1}};
        return production.addTag(t);
    };
    tag(1, QStringLiteral("car"));
    tag(1, QStringLiteral("Gun"));
    tag(42, QStringLiteral("car")); // its heading is gone
    tag(6, QString());
    production.setSceneItemNote(42, 1, QStringLiteral("Gone with its scene."));
    editor.resolveProductionTagOccurrencesForLock();
    using Occurrence = ProductionData::ProductionTagOccurrence;
    const QList<ProductionData::ProductionTag> &tags = production.tags();
    // The tag and the note of the scene whose heading is gone go: the locked
    // script can never hold that scene again.
    QCOMPARE(tags.size(), 3);
    // MONTAGE opens no scene: its car stands in the track's scene.
    QCOMPARE(tags.at(0).occurrences, QList<Occurrence>({{2, 1, 0, 3}, {2, 1, 19, 3}, {5, 1, 0, 3}}));
    QCOMPARE(tags.at(1).occurrences, QList<Occurrence>({{3, 1, 2, 3}, {3, 1, 12, 3}}));
    // The tag without text keeps its place in the list, as its scene still exists, but it matches
    // nowhere.
    QCOMPARE(tags.at(2).sceneBlockId, 6);
    QVERIFY(tags.at(2).occurrences.isEmpty());
    QVERIFY(production.sceneItems().isEmpty());
}

void TestRevisionMode::lookups()
{
    ScreenplayEditor &editor = m_f->editor;
    ScreenplayDocument &document = m_f->document;
    // Builds revisions directly in the document, so that numbers, locks and parents can be
    // combined in ways that normal use would not give, such as two with the same number.
    auto add = [&](int id, int page, const QString &suffix, int number, bool locked, int parent) {
        ScreenplayRevision r;
        r.id = id;
        r.pageNumber = page;
        r.pageSuffix = suffix;
        r.revisionNumber = number;
        r.locked = locked;
        r.parentRevisionId = parent;
        document.revisions().append(r);
    };
    add(1, 5, QString(), 1, true, 0);
    add(2, 5, QString(), 3, true, 1);
    add(3, 5, QString(), 3, true, 1);
    add(4, 5, QStringLiteral("A"), 4, true, 2);
    add(5, 5, QStringLiteral("A"), 5, false, 4);
    add(6, 7, QString(), 1, true, 0);
    // Page 5 has revisions at this point, but they do not count until the script is locked.
    QCOMPARE(editor.productionPageRevisionStatus(5), 0); // unlocked script
    document.setScriptLocked(true);
    // Revisions 2 and 3 share the highest number, 3, and the one that comes first in the list is
    // taken. Revision 4 has a higher number but the suffix A, so it is no candidate for the plain
    // page.
    QCOMPARE(editor.latestLockedRevisionIdForPage(5), 2);
    // With the suffix given, 4 is the answer: 5 has the higher number but is not locked. The
    // suffix is compared exactly, so a small a finds nothing.
    QCOMPARE(editor.latestLockedRevisionForPage(5, QStringLiteral("A"))->id, 4);
    QVERIFY(!editor.latestLockedRevisionForPage(5, QStringLiteral("a")));
    QVERIFY(!editor.latestLockedRevisionForPage(0, QString()));
    // The unlocked revision of the page counts here whatever its suffix; 0 means that there is
    // none.
    QCOMPARE(editor.editableRevisionIdForPage(5), 5);
    QCOMPARE(editor.editableRevisionIdForPage(7), 0);
    // A revision is in progress for another when it is unlocked and names that one as its parent.
    // Revision 5 does so for 4. The child of 2 is 4, which is locked, so 2 has none, and neither
    // does 0.
    QVERIFY(editor.revisionHasRevisionInProgress(4));
    QCOMPARE(editor.revisionInProgressForRevision(4), 5);
    QVERIFY(!editor.revisionHasRevisionInProgress(2));
    QVERIFY(!editor.revisionHasRevisionInProgress(0));
    // The status is 2 when the page has an unlocked revision, 1 when its revisions are locked, and
    // 0 when it has none. Page 5 shows that the unlocked one wins over the locked ones beside it.
    QCOMPARE(editor.productionPageRevisionStatus(5), 2);
    QCOMPARE(editor.productionPageRevisionStatus(7), 1);
    QCOMPARE(editor.productionPageRevisionStatus(8), 0);
    QCOMPARE(editor.productionPageRevisionStatus(0), 0);
    QCOMPARE(editor.productionPageLabel(12, QString(), 0), QStringLiteral("12"));
    // The label is the page number, the suffix and the letters of the sub-page, where 0 adds none
    // and 2 adds B. After Z for 26 the letters go on with AA for 27. A page below 1 or a negative
    // sub-page gives an empty label.
    QCOMPARE(editor.productionPageLabel(12, QStringLiteral("A"), 2), QStringLiteral("12AB"));
    QCOMPARE(editor.productionPageLabel(5, QString(), 27), QStringLiteral("5AA"));
    QCOMPARE(editor.productionPageLabel(0, QString(), 0), QString());
    QCOMPARE(editor.productionPageLabel(5, QString(), -1), QString());
}

// Provides the program's entry point for the test class. The include after it is needed because a
// class with Q_OBJECT is declared here in the source file and not in a header.
QUILLANE_TEST_MAIN(TestRevisionMode)
#include "tst_revisionmode.moc"
