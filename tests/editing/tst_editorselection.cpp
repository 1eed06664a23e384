/*
 * Checks how a ScreenplayEditor selects blocks and text, and what edits do to a selection. Each
 * test loads a short script from "Type:text" lines or prepared blocks, sets the selection or caret
 * through the editor's methods, and compares ids, positions or the resulting script. Several tests
 * take their rows from a function of the same name ending in _data, which QtTest runs first.
 * Indexes count from 0 and the ids in a loaded script from 1, so index 3 is id 4.
 */
#include "support/testmain.h"

#include "editortesthelpers.h"

#include <QSignalSpy>

using namespace EditorTest;

namespace {

// Ids are 1-based positions in the loaded script.
const QStringList kUnits{"Action:Go.",          // 1
                         "Character:ANNA",      // 2
                         "Dialogue:Hi.",        // 3
                         "Parenthetical:(beat)", // 4
                         "Dialogue:Bye.",       // 5
                         "Character:BEN",       // 6
                         "Dialogue:Yes.",       // 7
                         "Action:End."};        // 8

} // namespace

// Two units matter in most tests here: ANNA's with ids 2 to 5 and BEN's with ids 6 and 7, between
// an Action at either end.
class TestEditorSelection : public QObject
{
    Q_OBJECT

private slots:
    void semanticSpans_data();
    void semanticSpans();
    void foldsDualDialogueColumns();
    void selectScene_data();
    void selectScene();
    void selectAll();
    void anchorBlock();
    void dualDialogueEligibility_data();
    void dualDialogueEligibility();
    void insertionIndexKeepsUnits_data();
    void insertionIndexKeepsUnits();
    void tagSnap();
    void goToBlockId();
    void deleteSelectionAcrossBlocks();
    void deleteSelectionRefusesOtherTypes();
    void typingReplacesSelection();
    void editsClampTheSelection_data();
    void editsClampTheSelection();
};

void TestEditorSelection::semanticSpans_data()
{
    // from and to are block indexes, while ids holds block ids, so each expected id is one higher
    // than the index it stands for.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("action alone") << 0 << 0 << QList<int>{1};
    QTest::newRow("cue widens to its unit") << 1 << 1 << QList<int>{2, 3, 4, 5};
    // The range ends at index 3, ANNA's parenthetical, and is extended to the end of her unit at
    // id 5.
    QTest::newRow("action to middle of unit") << 0 << 3 << QList<int>{1, 2, 3, 4, 5};
    // The ends may come in either order. Index 2 is ANNA's dialogue and widens back to her cue, id
    // 2, while index 6 is already the last block of BEN's unit.
    QTest::newRow("backwards") << 6 << 2 << QList<int>{2, 3, 4, 5, 6, 7};
}

void TestEditorSelection::semanticSpans()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, ids);
    ScreenplayEditor editor;
    load(editor, kUnits);
    QCOMPARE(editor.semanticBlockIdsForBlock(from, to), ids);

    // A dialogue with no cue before it is a span of its own.
    load(editor, {"Dialogue:Lost.", "Action:Go."});
    QCOMPARE(editor.semanticBlockIdsForBlock(0, 0), QList<int>{1});
}

void TestEditorSelection::foldsDualDialogueColumns()
{
    ScreenplayEditor editor;
    QHash<int, DualDialogueData> dual;
    DualDialogueData columns;
    // Blocks inside the columns have ids of their own, 10 to 12, and are reached through the entry
    // for block 2, the DualDialogue block.
    columns.left = {ScreenplayBlock(10, Character, "A"), ScreenplayBlock(11, Dialogue, "Hi.")};
    columns.right = {ScreenplayBlock(12, Character, "B")};
    dual.insert(2, columns);
    editor.setScreenplayBlocks({ScreenplayBlock(1, Action, "Go."), ScreenplayBlock(2, DualDialogue)}, dual);
    editor.setSelectedBlockIds({1, 10, 11, 12});
    // Together with a block outside, the column ids fold into the id of the block that holds them.
    QCOMPARE(editor.selectedBlockIds(), (QList<int>{1, 2}));
    editor.setSelectedBlockIds({10, 11});
    // A selection within the left column stays as it is, so one speech can be picked out.
    QCOMPARE(editor.selectedBlockIds(), (QList<int>{10, 11}));
    editor.setSelectedBlockIds({2});
    // The other direction: selecting the holder brings in the blocks of both columns after it.
    QCOMPARE(editor.liveAltBlockIdsForSelection(), (QList<int>{2, 10, 11, 12}));
}

void TestEditorSelection::selectScene_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<int>>("ids");
    const QStringList two{"SceneHeading:INT. A", "Action:a", "SceneHeading:EXT. B", "Action:b", "Action:c"};
    // The caret at index 1 is in the first scene, which ends before the heading with id 3.
    QTest::newRow("first scene") << two << 1 << QList<int>{1, 2};
    QTest::newRow("second scene") << two << 4 << QList<int>{3, 4, 5};
    // Neither heading starts with INT. or EXT., so neither divides the script and all four blocks
    // count as one scene.
    QTest::newRow("unqualified heading is no boundary")
        << QStringList{"SceneHeading:MONTAGE", "Action:a", "SceneHeading:LATER", "Action:b"} << 3
        << QList<int>{1, 2, 3, 4};
}

void TestEditorSelection::selectScene()
{
    QFETCH(QStringList, lines);
    QFETCH(int, caret);
    QFETCH(QList<int>, ids);
    ScreenplayEditor editor;
    load(editor, lines, caret, 0);
    editor.performSelectScene();
    QCOMPARE(editor.selectedBlockIds(), ids);
    QCOMPARE(editor.cursorBlock(), caret);
}

void TestEditorSelection::selectAll()
{
    ScreenplayEditor editor;
    load(editor, kUnits, 2, 1);
    // Created after loading, so the signals of the load are not counted.
    QSignalSpy repaint(&editor, &ScreenplayEditor::repaintRequested);
    editor.performSelectAll();
    QCOMPARE(editor.selectedBlockIds(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(repaint.count(), 1);
    // The caret stays where it was, and selecting does not mark the script as changed.
    QCOMPARE(editor.cursorBlock(), 2);
    QVERIFY(!editor.hasUnsavedChanges());
}

void TestEditorSelection::anchorBlock()
{
    ScreenplayEditor editor;
    load(editor, kUnits);
    editor.setSelectedBlockIds({1, 2});
    // The anchor is the block before the first selected one. A selection that begins with the
    // first block has none, hence -1.
    QCOMPARE(editor.anchorBlockIdForSelection(), -1);
    editor.setSelectedBlockIds({3, 4});
    // The first selected id is 3, so the anchor is 2, even though that is the cue of the same
    // unit.
    QCOMPARE(editor.anchorBlockIdForSelection(), 2);
    editor.setSelectedBlockIds({99});
    // An id that is not in the script falls back to the last block, 8.
    QCOMPARE(editor.anchorBlockIdForSelection(), 8);
}

void TestEditorSelection::dualDialogueEligibility_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("two units") << QList<int>{2, 3, 4, 5, 6, 7} << true;
    // Cues need no dialogue after them to qualify.
    QTest::newRow("two cues alone") << QList<int>{2, 6} << true;
    QTest::newRow("with action") << QList<int>{1, 2, 3, 6, 7} << false;
    QTest::newRow("one cue") << QList<int>{2, 3} << false;
    // A column has to begin with a cue. Id 3 is ANNA's dialogue without her cue, so there is
    // nothing to head the first column.
    QTest::newRow("speech without cue first") << QList<int>{3, 6, 7} << false;
}

void TestEditorSelection::dualDialogueEligibility()
{
    QFETCH(QList<int>, ids);
    QFETCH(bool, eligible);
    ScreenplayEditor editor;
    load(editor, kUnits);
    editor.setSelectedBlockIds(ids);
    QCOMPARE(editor.semanticSelectionCanBecomeDualDialogue(), eligible);
}

void TestEditorSelection::insertionIndexKeepsUnits_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("result");
    // Index 3 is inside ANNA's unit, which covers indexes 1 to 4. Above it means before the cue,
    // 1, and below it means after her last dialogue, 5, so an insertion never splits the unit.
    QTest::newRow("above parenthetical") << 3 << true << 1;
    QTest::newRow("below parenthetical") << 3 << false << 5;
    QTest::newRow("at action") << 7 << true << 7;
    // Too large an index is brought back to the number of blocks, 8, which appends at the end.
    QTest::newRow("past end") << 20 << false << 8;
}

void TestEditorSelection::insertionIndexKeepsUnits()
{
    QFETCH(int, index);
    QFETCH(bool, above);
    QFETCH(int, result);
    ScreenplayEditor editor;
    load(editor, kUnits);
    QCOMPARE(editor.adjustInsertionIndexForCharacterUnit(index, above), result);
}

void TestEditorSelection::tagSnap()
{
    ScreenplayEditor editor;
    load(editor, {"Action:the dog's-tail_x end"});
    // Inside "dog": widens over "dog's-tail", stops at the underscore.
    editor.setTextSelection(0, 6, 0, 5);
    editor.normalizeTagSelectionToWordBoundaries();
    const ScreenplayEditor::SelectionRange range = editor.normalizedSelection();
    // "dog" starts at 4 and the underscore is at 14. The apostrophe and the hyphen count as part
    // of the word.
    QCOMPARE(range.startPos, 4);
    QCOMPARE(range.endPos, 14);
    QCOMPARE(editor.screenplayBlocks().at(0).text().mid(4, 10), QStringLiteral("dog's-tail"));
}

void TestEditorSelection::goToBlockId()
{
    ScreenplayEditor editor;
    load(editor, kUnits, 0, 2);
    QSignalSpy changed(&editor, &ScreenplayEditor::editorChanged);
    // An unknown id returns false and leaves caret and signals alone, so a caller can try an id
    // that may be gone.
    QVERIFY(!editor.goToBlockId(99));
    QCOMPARE(editor.cursorBlock(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(editor.goToBlockId(6));
    QCOMPARE(editor.cursorBlock(), 5);
    // The caret was at position 2 before, so 0 shows that it goes to the start of the target block
    // and does not keep its column.
    QCOMPARE(editor.cursorPos(), 0);
    QCOMPARE(changed.count(), 1);
}

void TestEditorSelection::deleteSelectionAcrossBlocks()
{
    ScreenplayEditor editor;
    QList<ScreenplayBlock> blocks{ScreenplayBlock(1, Action, "Start here."),
                                  ScreenplayBlock(2, Action, "Middle."),
                                  ScreenplayBlock(3, Dialogue, "Cut me then bold end")};
    TextFormatRange bold;
    // "bold" is at 12 to 16 in the third block.
    bold.start = 12;
    bold.length = 4;
    bold.bold = true;
    blocks[2].formatRanges().append(bold);
    editor.setScreenplayBlocks(blocks);
    // Backwards from the third block to the first. "Start " remains in front and "then bold end"
    // behind, and the middle block goes entirely.
    editor.setTextSelection(2, 7, 0, 6);
    keys(editor, "{BS}");
    // The merged block keeps the type of the first one, Action, although the remaining text came
    // from a Dialogue.
    QCOMPARE(script(editor), QStringList{"Action:Start then bold end"});
    const TextFormatRange run = editor.screenplayBlocks().at(0).formatRanges().value(0);
    // The run has to move with its text: 12 - 7 + 6 = 11, where "bold" now begins.
    QCOMPARE(editor.screenplayBlocks().at(0).text().mid(run.start, run.length), QStringLiteral("bold"));
    QCOMPARE(editor.cursorPos(), 6);
    QVERIFY(!editor.normalizedSelection().valid);
    editor.performUndo();
    // One undo brings all three blocks back, so the deletion and the merge are a single step.
    QCOMPARE(editor.screenplayBlocks().size(), 3);
}

void TestEditorSelection::deleteSelectionRefusesOtherTypes()
{
    ScreenplayEditor editor;
    const QStringList lines{"Action:Go now.", "Character:ANNA", "Dialogue:Hi."};
    load(editor, lines, 2, 1);
    // From inside the cue into the dialogue: not a selection Backspace or
    // typing may delete.
    editor.setTextSelection(1, 2, 2, 1);
    keys(editor, "{BS}");
    QCOMPARE(script(editor), lines);
    QVERIFY(editor.normalizedSelection().valid);
    keys(editor, "x");
    // The letter goes in at the caret, after the "H", and the refused selection is neither deleted
    // nor cleared.
    QCOMPARE(script(editor), (QStringList{"Action:Go now.", "Character:ANNA", "Dialogue:Hxi."}));
    QVERIFY(editor.normalizedSelection().valid);

    // Action to Dialogue across the cue: the blocks between go too.
    load(editor, lines, 2, 1);
    editor.setTextSelection(0, 3, 2, 1);
    keys(editor, "{BS}");
    // "Go " from the Action joins "i." from the Dialogue.
    QCOMPARE(script(editor), QStringList{"Action:Go i."});
}

void TestEditorSelection::typingReplacesSelection()
{
    ScreenplayEditor editor;
    load(editor, {"Action:Go now."}, 0, 6);
    // Covers "now" without the full stop, which therefore stays behind the new word.
    editor.setTextSelection(0, 3, 0, 6);
    keys(editor, "later");
    QCOMPARE(script(editor), QStringList{"Action:Go later."});
    // One undo takes back the five letters and the deletion they began with.
    editor.performUndo();
    QCOMPARE(script(editor), QStringList{"Action:Go now."});
}

void TestEditorSelection::editsClampTheSelection_data()
{
    QTest::addColumn<QStringList>("script");
    // The caret position is in the last block of the script, and that block also gets the
    // selection.
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QStringList>("expected");
    // Backspace in a heading ignores the selection; the selection then
    // covered text that is gone.
    QTest::newRow("heading backspace") << QStringList{"SceneHeading:INT. HOUSE"} << 10 << "{BS}{BS}{BS}{BS}{BS}{BS}"
                                       << QStringList{"SceneHeading:INT."};
    QTest::newRow("cue typing") << QStringList{"Character:NORA"} << 4 << "{BS}{BS}{BS}"
                                << QStringList{"Character:N"};
    // Del at the end of the first heading pulls the second one up. The selection was in block 1,
    // which then no longer exists, so its block index has to be corrected as well as its
    // positions.
    QTest::newRow("merged away") << QStringList{"SceneHeading:INT. ONE", "SceneHeading:EXT. TWO"} << 0
                                 << "{Up}{End}{Del}" << QStringList{"SceneHeading:INT. ONEEXT. TWO"};
}

// An edit that leaves a selection past the end of the text it covered
// brings it back into the text, so formatting never lands outside a block.
void TestEditorSelection::editsClampTheSelection()
{
    QFETCH(QStringList, script);
    QFETCH(int, caret);
    QFETCH(QString, sequence);
    QFETCH(QStringList, expected);
    ScreenplayEditor editor;
    load(editor, script, int(script.size()) - 1, caret);
    const int last = int(script.size()) - 1;
    // Runs backwards from 6 to 4, so the anchor is the end that lies furthest out.
    editor.setTextSelection(last, 6, last, 4);
    keys(editor, sequence);
    // Qualified because the local variable script hides the helper function of the same name.
    QCOMPARE(EditorTest::script(editor), expected);
    // An edit may also clear the selection, and then there are no positions to check.
    if (editor.selectionAnchorBlock() >= 0) {
        const int length = int(editor.screenplayBlocks().at(editor.selectionAnchorBlock()).text().size());
        QVERIFY(editor.selectionAnchorPos() <= length);
        QVERIFY(editor.selectionEndPos() <= int(editor.screenplayBlocks().at(editor.selectionEndBlock()).text().size()));
    }
    // Each call formats whatever selection is left, so a position outside the text would show up
    // as a bad run below.
    editor.toggleBoldSelection();
    editor.setSelectionPointSize(20);
    editor.setSelectionTextColor(Qt::red);
    for (const ScreenplayBlock &block : editor.screenplayBlocks()) {
        for (const TextFormatRange &run : block.formatRanges()) {
            // A run must not be empty and must end within its block. In "INT.", for example, start
            // plus length may be at most 4.
            QVERIFY2(run.start >= 0 && run.length > 0 && run.start + run.length <= block.text().size(),
                     qPrintable(QStringLiteral("%1+%2 in \"%3\"").arg(run.start).arg(run.length).arg(block.text())));
        }
    }
}

QUILLANE_TEST_MAIN(TestEditorSelection)
#include "tst_editorselection.moc"
