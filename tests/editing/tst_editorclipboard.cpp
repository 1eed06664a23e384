/*
 * Checks the editor's two ways of moving content: whole blocks, which the editor holds itself
 * until they are placed or the placement is cancelled, and text on the system clipboard. The block
 * tests select ids, copy or cut, then place with performPendingInsertion or cancel through the
 * menu a mouse press opens. The text tests select a range or set a caret and compare the clipboard
 * and the blocks afterwards. Answers to menus and boxes have to be queued before the call that
 * opens them, because that call waits for the answer.
 */
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include "editortesthelpers.h"
#include "modalanswer.h"

#include "model/screenplayeditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

QStringList texts(const ScreenplayEditor &editor)
{
    QStringList list;
    for (const ScreenplayBlock &block : editor.screenplayBlocks())
        list.append(blockTypeKeyword(block.type()) + QLatin1Char(':') + block.text());
    return list;
}

// Ids tell a moved block from a copied one: a cut brings the same ids back, while a copy gets new
// ones.
QList<int> ids(const ScreenplayEditor &editor)
{
    QList<int> list;
    for (const ScreenplayBlock &block : editor.screenplayBlocks())
        list.append(block.blockId());
    return list;
}

void setClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

// Two character units after a heading, ids 1..8.
ScriptFixture twoUnits()
{
    // With the heading at index 0, each id is its block's index plus one. BEN's unit spans indexes
    // 3 to 5, which are ids 4 to 6.
    ScriptFixture script;
    script.heading()
        .block(Character, QStringLiteral("ANNA"))
        .block(Dialogue, QStringLiteral("First."))
        .block(Character, QStringLiteral("BEN"))
        .block(Parenthetical, QStringLiteral("(dry)"))
        .block(Dialogue, QStringLiteral("Second."))
        .block(Action, QStringLiteral("They leave."))
        .block(Transition, QStringLiteral("CUT TO:"));
    return script;
}

} // namespace

class TestEditorClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Qt Test runs the function ending in _data first and then the test of the same name once per
    // row.
    void placementKeepsCharacterUnitsWhole_data();
    void placementKeepsCharacterUnitsWhole();
    void copyRenumbersDualDialogueColumns();
    void cutKeepsIdsAndEmptiesTheScript();
    void cancelledCutGoesBackClamped();
    void cancelledCutKeepsTheCaretInItsBlock();
    void nothingSelectedCutsNothing();
    void copyAsPlainTextLayout();
    void textCopyAndCutAcrossActionBlocks();
    void textCutRefusesOtherBlockTypes();
    void pasteKeepsLineBreaksAndMovesRuns();
    void pasteIntoCueDoesNothing();
    void pasteDropsControlCharacters();
    void pastedScreenplayReusesEmptyBlock();
    void pastedScreenplayGoesAfterTheCaretBlock();
    void smartPasteAsks_data();
    void smartPasteAsks();
};

void TestEditorClipboard::init()
{
    // The system clipboard outlives a single test, so text left by one would otherwise be there
    // for the next.
    setClipboard(QString());
}

void TestEditorClipboard::placementKeepsCharacterUnitsWhole_data()
{
    QTest::addColumn<int>("clickedIndex");
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("insertedAt");
    // The anchor follows the click and not the corrected place: it is the clicked block's id for
    // below, and the id of the block before it for above. Clicking above index 5 gives id 5,
    // although the copy lands at index 3. Above the first block there is none, hence -1.
    QTest::addColumn<int>("anchorId");
    // The copied block is the Action "They leave." (index 6, id 7).
    QTest::newRow("below a cue goes after its unit") << 3 << false << 6 << 4;
    // The unit ends at index 5, so the first place that does not split it is 6.
    QTest::newRow("below a parenthetical goes after its unit") << 4 << false << 6 << 5;
    QTest::newRow("above a dialogue goes above its cue") << 5 << true << 3 << 5;
    QTest::newRow("above a parenthetical goes above its cue") << 4 << true << 3 << 4;
    QTest::newRow("above a cue stays above it") << 3 << true << 3 << 3;
    QTest::newRow("above the first block") << 0 << true << 0 << -1;
    QTest::newRow("below the last block") << 7 << false << 8 << 8;
}

void TestEditorClipboard::placementKeepsCharacterUnitsWhole()
{
    QFETCH(int, clickedIndex);
    QFETCH(bool, above);
    QFETCH(int, insertedAt);
    QFETCH(int, anchorId);
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(twoUnits().blocks());
    editor.setSelectedBlockIds({7});
    editor.performCopy();
    QCOMPARE(editor.blockClipboardMode(), 2);
    QSignalSpy placed(&editor, &ScreenplayEditor::altInsertCompleted);
    // Read after the copy but before the placement, so the check below shows that the id is handed
    // out when the block is placed.
    const int next = editor.nextBlockId();
    editor.performPendingInsertion(clickedIndex, above);
    QCOMPARE(editor.screenplayBlocks().size(), 9);
    const ScreenplayBlock &copy = editor.screenplayBlocks().at(insertedAt);
    QCOMPARE(copy.text(), QStringLiteral("They leave."));
    // The text alone proves little here: with an insertion at 6 the original moves to 7 with the
    // same words. The id shows that this is the copy.
    QCOMPARE(copy.blockId(), next);
    QCOMPARE(editor.cursorBlock(), insertedAt);
    QCOMPARE(editor.cursorPos(), 0);
    // The signal must come exactly once, with the anchor id as its first argument.
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed.first().first().toInt(), anchorId);
    // A placement uses up the block clipboard and drops the selection, so a second one would
    // insert nothing.
    QVERIFY(!editor.hasPendingBlockClipboard());
    QVERIFY(editor.selectedBlockIds().isEmpty());
}

void TestEditorClipboard::copyRenumbersDualDialogueColumns()
{
    ScriptFixture script;
    script.heading().dual(QStringLiteral("ANNA"), 1, QStringLiteral("BEN"), 1).actionText(
        QStringLiteral("After."));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
    const int dualId = editor.screenplayBlocks().at(1).blockId();
    // Kept by value before anything changes, to show later that neither the copy nor the cut
    // altered the original's columns.
    const DualDialogueData original = editor.dualDialogues().value(dualId);

    editor.setSelectedBlockIds({dualId});
    editor.performCopy();
    // Below the last block, index 2, so the copy lands at 3.
    editor.performPendingInsertion(2, false);
    const ScreenplayBlock &copy = editor.screenplayBlocks().at(3);
    QCOMPARE(copy.type(), DualDialogue);
    QVERIFY(copy.blockId() != dualId);
    const DualDialogueData columns = editor.dualDialogues().value(copy.blockId());
    QCOMPARE(columns.left.size(), original.left.size());
    QCOMPARE(columns.right.size(), original.right.size());
    // Starts with the ids of the script's own blocks, then adds each column's blocks one at a
    // time. A copied column that kept an id would clash with the original's column and fail here.
    QSet<int> seen;
    for (const ScreenplayBlock &block : editor.screenplayBlocks())
        seen.insert(block.blockId());
    for (const DualDialogueData &data : editor.dualDialogues()) {
        for (const auto &column : {data.left, data.right}) {
            for (const ScreenplayBlock &block : column) {
                QVERIFY2(!seen.contains(block.blockId()), "a column id is used twice");
                seen.insert(block.blockId());
            }
        }
    }
    QCOMPARE(columns.left.first().text(), QStringLiteral("ANNA"));
    QCOMPARE(columns.right.first().text(), QStringLiteral("BEN"));
    QCOMPARE(editor.dualDialogues().value(dualId), original);

    // A cut keeps every id, its own and its columns'.
    editor.setSelectedBlockIds({dualId});
    editor.performCut();
    // The column data leaves the editor's map together with its block, so the clipboard has to
    // carry it until the placement puts it back.
    QVERIFY(!editor.dualDialogues().contains(dualId));
    editor.performPendingInsertion(0, true);
    QCOMPARE(editor.screenplayBlocks().first().blockId(), dualId);
    QCOMPARE(editor.dualDialogues().value(dualId), original);
    // The clipboard is empty after a placement.
    const int count = int(editor.screenplayBlocks().size());
    editor.performPendingInsertion(0, true);
    QCOMPARE(editor.screenplayBlocks().size(), count);
}

void TestEditorClipboard::cutKeepsIdsAndEmptiesTheScript()
{
    ScriptFixture script;
    script.heading().actionText(QStringLiteral("Only."));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    editor.setSelectedBlockIds({1, 2});
    editor.performCut();
    // A script is never left without a block here: cutting both leaves one empty scene heading in
    // their place.
    QCOMPARE(texts(editor), QStringList{QStringLiteral("SceneHeading:")});
    QCOMPARE(editor.cursorBlock(), 0);
    QVERIFY(editor.hasUnsavedChanges());
    QCOMPARE(editor.blockClipboard().size(), 2);
    editor.performPendingInsertion(0, false);
    // The first entry is the heading that filled the empty script, so the comparison starts after
    // it.
    QCOMPARE(ids(editor).mid(1), (QList<int>{1, 2}));
    // With several blocks placed the caret goes to the last one: two blocks from index 1 on put it
    // at 2.
    QCOMPARE(editor.cursorBlock(), 2);
}

void TestEditorClipboard::cancelledCutGoesBackClamped()
{
    // A cut from the end of the script put back after the script shrank
    // must land at the end, not past it.
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(twoUnits().blocks());
    editor.setSelectedBlockIds({7, 8});
    editor.performCut();
    editor.setSelectedBlockIds({2, 3, 4, 5, 6});
    editor.performCut(); // replaces the clipboard; the first cut stays removed
    QCOMPARE(ids(editor), (QList<int>{1}));
    // Queued before the mouse press, which opens the menu and returns only once it has been
    // answered.
    ModalAnswer::chooseInMenu(QStringLiteral("Cancel"));
    QSignalSpy cancelled(&editor, &ScreenplayEditor::altInsertCancelled);
    // While blocks wait to be placed, a press in the page opens the placement menu.
    editor.mousePress(QPointF(200, 10), false);
    QCOMPARE(cancelled.size(), 1);
    // Ids 2 to 6 return to index 1, where they were cut. Ids 7 and 8 stay gone, as the second cut
    // replaced them on the clipboard.
    QCOMPARE(ids(editor), (QList<int>{1, 2, 3, 4, 5, 6}));
    QVERIFY(!editor.hasPendingBlockClipboard());

    // The origin index is clamped when the list is shorter than it was.
    editor.setSelectedBlockIds({5, 6});
    editor.performCut();
    // The cut came from index 4. With 2, 3 and 4 removed only one block is left, so the blocks
    // have to go in at index 1.
    editor.removeBlocksByIds({2, 3, 4}, false);
    ModalAnswer::chooseInMenu(QStringLiteral("Cancel"));
    editor.mousePress(QPointF(200, 10), false);
    QCOMPARE(ids(editor), (QList<int>{1, 5, 6}));
}

// The caret keeps its block index when a cut comes back, and that index may
// then name a shorter block: its position is brought into the text.
void TestEditorClipboard::cancelledCutKeepsTheCaretInItsBlock()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks({ScreenplayBlock(1, Action, QStringLiteral("Hi"))});
    // The caret sits at the end of "Hi", in the block that is about to be cut.
    editor.setCursorPosition(0, 2);
    editor.setSelectedBlockIds({1});
    editor.performCut();
    QCOMPARE(texts(editor), QStringList{QStringLiteral("SceneHeading:")});
    // Typing "i" in the empty heading completes it to "INT. ", which moves the caret to 5, further
    // than "Hi" is long.
    EditorTest::keys(editor, QStringLiteral("i"));
    QCOMPARE(texts(editor), QStringList{QStringLiteral("SceneHeading:INT. ")});
    QCOMPARE(editor.cursorPos(), 5);

    ModalAnswer::chooseInMenu(QStringLiteral("Cancel"));
    editor.mousePress(QPointF(200, 10), false);
    QCOMPARE(texts(editor), (QStringList{QStringLiteral("Action:Hi"), QStringLiteral("SceneHeading:INT. ")}));
    // The cut block comes back at index 0, ahead of the typed heading, so the caret's unchanged
    // index now names "Hi" and its position drops from 5 to 2.
    QCOMPARE(editor.cursorBlock(), 0);
    QCOMPARE(editor.cursorPos(), 2);
    // Typing shows that the position is usable: Backspace takes the "i" and "!" lands right after
    // the "H".
    EditorTest::keys(editor, QStringLiteral("{BS}!"));
    QCOMPARE(texts(editor).first(), QStringLiteral("Action:H!"));
}

void TestEditorClipboard::nothingSelectedCutsNothing()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(twoUnits().blocks());
    const QStringList before = texts(editor);
    editor.performCut();
    editor.performCopy();
    QCOMPARE(texts(editor), before);
    // A pending clipboard would turn the next press into a placement menu, so an empty selection
    // must not create one.
    QVERIFY(!editor.hasPendingBlockClipboard());
    QVERIFY(!editor.hasUnsavedChanges());
}

void TestEditorClipboard::copyAsPlainTextLayout()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(twoUnits().blocks());
    editor.setSelectedBlockIds({7, 4, 5, 6}); // selection order does not matter
    editor.performCopyAsPlainText();
    // Blocks of one character unit are joined by a single line break, and a blank line separates
    // the unit from the action after it.
    QCOMPARE(clipboard(), QStringLiteral("BEN\n(dry)\nSecond.\n\nThey leave."));
    editor.setSelectedBlockIds({});
    editor.performCopyAsPlainText();
    // An empty selection does not leave the earlier text in place: the clipboard ends up empty.
    QCOMPARE(clipboard(), QString());
}

void TestEditorClipboard::textCopyAndCutAcrossActionBlocks()
{
    ScriptFixture script;
    script.actionText(QStringLiteral("Alpha beta")).actionText(QStringLiteral("Gamma delta"));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    // The range runs from position 6 of the first block, the "b" of "beta", to position 5 of the
    // second, just after "Gamma".
    editor.setTextSelection(1, 5, 0, 6); // made backwards
    editor.performTextCopy();
    QCOMPARE(clipboard(), QStringLiteral("beta\nGamma"));
    editor.performTextCut();
    // The two blocks are not joined: each keeps the part outside the range, so the second starts
    // with its space.
    QCOMPARE(texts(editor), (QStringList{QStringLiteral("Action:Alpha "),
                                         QStringLiteral("Action: delta")}));
    QCOMPARE(editor.cursorBlock(), 0);
    // The caret goes to the start of the range in script order, even though the selection was made
    // from the other end.
    QCOMPARE(editor.cursorPos(), 6);
    // An anchor block of -1 means that no text selection is left.
    QCOMPARE(editor.selectionAnchorBlock(), -1);
}

void TestEditorClipboard::textCutRefusesOtherBlockTypes()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(twoUnits().blocks());
    // A known text tells a refused copy, which leaves it alone, from one that overwrites the
    // clipboard with nothing.
    setClipboard(QStringLiteral("keep"));
    editor.setTextSelection(0, 2, 1, 2); // heading into a cue
    editor.performTextCopy();
    editor.performTextCut();
    QCOMPARE(clipboard(), QStringLiteral("keep"));
    QCOMPARE(editor.screenplayBlocks().at(0).text(), QStringLiteral("INT. HOUSE - DAY"));
    QVERIFY(!editor.hasUnsavedChanges());
}

void TestEditorClipboard::pasteKeepsLineBreaksAndMovesRuns()
{
    ScriptFixture script;
    script.block(Dialogue, QStringLiteral("Hello there"));
    QList<ScreenplayBlock> blocks = script.blocks();
    TextFormatRange bold;
    bold.start = 6;
    bold.length = 5; // "there"
    bold.bold = true;
    blocks[0].formatRanges() = {bold};
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(blocks);
    editor.setCursorPosition(0, 5);
    // The line break comes as a carriage return plus line feed and has to arrive as a single line
    // feed.
    setClipboard(QStringLiteral(", you\r\nand"));
    editor.performTextPaste();
    const ScreenplayBlock &block = editor.screenplayBlocks().at(0);
    QCOMPARE(block.text(), QStringLiteral("Hello, you\nand there"));
    // The paste adds 9 characters: ", you", one line break and "and". The caret therefore moves
    // from 5 to 14.
    QCOMPARE(editor.cursorPos(), 14);
    QCOMPARE(block.formatRanges().size(), 1);
    // The bold run began at 6, behind the caret, so it has to move by the same 9 to 15. Reading
    // the text it covers checks start and length together.
    QCOMPARE(block.text().mid(block.formatRanges().first().start,
                              block.formatRanges().first().length),
             QStringLiteral("there"));
}

// Another program's text may carry a NUL, which would leave a saved project
// that cannot be read again, or other control characters: they are dropped.
void TestEditorClipboard::pasteDropsControlCharacters()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks({ScreenplayBlock(1, Action, QString())});
    // The length is given because the text would otherwise end at the NUL. Of the 26 characters,
    // three control characters and one carriage return go, which leaves 22; the tab stays, and a
    // lone carriage return becomes a line feed.
    setClipboard(QString::fromUtf8("one\0two\x01\tthree\r\nfour\rfive\x1b", 26));
    editor.performTextPaste();
    QCOMPARE(editor.screenplayBlocks().first().text(), QStringLiteral("onetwo\tthree\nfour\nfive"));
    QCOMPARE(editor.cursorPos(), 22);

    // Recognition takes raw text of its own, so it has to drop these characters as well. With
    // "MARY" whole again, the cue is found and three blocks result.
    const QList<ScreenplayBlock> recognized =
        editor.recognizePastedScreenplay(QString::fromUtf8("INT. LAB\0\n\nMA\x02RY\nHi.", 20));
    QCOMPARE(recognized.size(), 3);
    QCOMPARE(recognized.at(0).text(), QStringLiteral("INT. LAB"));
    QCOMPARE(recognized.at(1).text(), QStringLiteral("MARY"));

    QTemporaryDir dir;
    const QString path = dir.filePath("pasted.qlne");
    QVERIFY(editor.saveProjectToFile(path));
    // A second editor reads the file, so the text compared has really been through saving and
    // loading.
    ScreenplayEditor reopened;
    QVERIFY(reopened.openProjectFromFile(path));
    QCOMPARE(reopened.screenplayBlocks().first().text(), editor.screenplayBlocks().first().text());
}

void TestEditorClipboard::pasteIntoCueDoesNothing()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(twoUnits().blocks());
    // The caret is inside a Character block, which takes no pasted text; the same call works in
    // Dialogue and Action blocks.
    editor.setCursorPosition(1, 2);
    setClipboard(QStringLiteral("x"));
    editor.performTextPaste();
    QCOMPARE(editor.screenplayBlocks().at(1).text(), QStringLiteral("ANNA"));
    QVERIFY(!editor.hasUnsavedChanges());
}

void TestEditorClipboard::pastedScreenplayReusesEmptyBlock()
{
    ScriptFixture script;
    script.heading().block(Action, QString());
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    editor.setCursorPosition(1, 0);
    // The blank line ends the character unit, which makes "She goes." an action and not more
    // dialogue.
    const QList<ScreenplayBlock> pasted = editor.recognizePastedScreenplay(
        QStringLiteral("JO\nHi.\n\nShe goes."));
    editor.insertPastedScreenplay(pasted);
    QCOMPARE(texts(editor), (QStringList{QStringLiteral("SceneHeading:INT. HOUSE - DAY"),
                                         QStringLiteral("Character:JO"),
                                         QStringLiteral("Dialogue:Hi."),
                                         QStringLiteral("Action:She goes.")}));
    // The empty block was filled and not replaced: the first pasted block carries its id, 2.
    QCOMPARE(editor.screenplayBlocks().at(1).blockId(), 2);
    QCOMPARE(editor.cursorBlock(), 3);
    // The caret ends behind the last pasted block's text, and "She goes." has 9 characters.
    QCOMPARE(editor.cursorPos(), 9);
}

void TestEditorClipboard::pastedScreenplayGoesAfterTheCaretBlock()
{
    ScriptFixture script;
    script.actionText(QStringLiteral("Keep me whole.")).actionText(QStringLiteral("Next."));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    // The caret stands in the middle of the text, yet the block must not be split: the pasted
    // blocks go in after it.
    editor.setCursorPosition(0, 4);
    editor.insertPastedScreenplay(
        editor.recognizePastedScreenplay(QStringLiteral("INT. CAR - DAY\nJO\nGo.")));
    QCOMPARE(texts(editor), (QStringList{QStringLiteral("Action:Keep me whole."),
                                         QStringLiteral("SceneHeading:INT. CAR - DAY"),
                                         QStringLiteral("Character:JO"),
                                         QStringLiteral("Dialogue:Go."),
                                         QStringLiteral("Action:Next.")}));
    const QList<int> all = ids(editor);
    // Five different ids show that the pasted blocks share none with the script or with each
    // other.
    QCOMPARE(QSet<int>(all.begin(), all.end()).size(), 5);
}

void TestEditorClipboard::smartPasteAsks_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("expected");
    const QString unit = QStringLiteral("JO\nHi.");
    QTest::newRow("as screenplay") << unit << "Paste as Screenplay" << true
                                   << QStringList{QStringLiteral("Action:Start."),
                                                  QStringLiteral("Character:JO"),
                                                  QStringLiteral("Dialogue:Hi.")};
    // Plain text goes in at the caret, so both lines end up inside the one action block.
    QTest::newRow("as plain text") << unit << "Paste as Plain Text" << true
                                   << QStringList{QStringLiteral("Action:Start.JO\nHi.")};
    QTest::newRow("cancel") << unit << "Cancel" << true
                            << QStringList{QStringLiteral("Action:Start.")};
    // A single recognized heading is not enough to ask, so the text goes straight into the block.
    QTest::newRow("one heading pastes plainly") << "INT. BARN - DAY" << "" << false
                                                << QStringList{
                                                       QStringLiteral("Action:Start.INT. BARN - DAY")};
}

void TestEditorClipboard::smartPasteAsks()
{
    QFETCH(QString, clip);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(QStringList, expected);
    ScriptFixture script;
    script.actionText(QStringLiteral("Start."));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    // Position 6 is the end of "Start.", where the plain text rows expect their text to begin.
    editor.setCursorPosition(0, 6);
    setClipboard(clip);
    // The answer runs inside performSmartPaste and writes through a pointer to this object, so it
    // has to exist until that call has returned.
    ModalAnswer::Seen seen;
    if (asked)
        ModalAnswer::answerBox(answer, &seen);
    editor.performSmartPaste();
    QCOMPARE(seen.opened, asked);
    if (asked) {
        QCOMPARE(seen.title, QStringLiteral("Smart Paste"));
        QCOMPARE(seen.text, QStringLiteral("Screenplay elements were detected."));
    }
    QCOMPARE(texts(editor), expected);
}

QUILLANE_TEST_MAIN(TestEditorClipboard)
#include "tst_editorclipboard.moc"
