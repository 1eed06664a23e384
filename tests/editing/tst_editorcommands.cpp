/*
 * Drives the editor's block commands and checks the resulting script, the caret and the undo
 * history. The helpers load blocks from "Type:text" strings and read the script back in the same
 * form, so an expected result shows block types as well as text. Most tests run a command,
 * compare, then undo to see that one step restores the earlier script. The later tests look at the
 * history itself: its size, the block ids it hands back, and the selection and alternate markers
 * that go with a restored state.
 */
#include "support/testmain.h"

#include "beats/altrail.h"
#include "editortesthelpers.h"
#include "model/screenplaydocument.h"

#include <QSignalSpy>

using namespace EditorTest;

namespace {
// The em dash that a committed heading carries before its time of day.
const QString kEm = QString(QChar(0x2014));
} // namespace

class TestEditorCommands : public QObject
{
    Q_OBJECT

private slots:
    void commitSceneHeading_data();
    void commitSceneHeading();
    void cueCommands();
    void removeSuffixWithoutOneTakesNoSnapshot();
    void deleteCurrentBlock();
    void deleteCharacterUnitAtTop();
    void transitionOnTransitionOnlyOpensPopup();
    void replaceTransitionIsUndoable();
    void dualDialogueIsNeverEmpty();
    void undoCap();
    void undoRestoresIdCounterWithoutLoweringIt();
    void undoClampsSelection();
    void undoRestoresAltMarkers();
};

// An empty argument means that the part is not being changed. The expected caret is the end of the
// heading, except where the location is still to be typed.
void TestEditorCommands::commitSceneHeading_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("caretPos");

    QTest::newRow("empty block all parts") << QStringList{"Action:"} << "INT." << "HOUSE" << "DAY"
                                           << QStringList{"SceneHeading:INT. HOUSE " + kEm + " DAY"} << 16;
    // Both spaces around the missing location stay, and the caret goes to 5, between them, where
    // the location belongs.
    QTest::newRow("empty block no location") << QStringList{"Action:"} << "INT." << "" << "NIGHT"
                                             << QStringList{"SceneHeading:INT.  " + kEm + " NIGHT"} << 5;
    // Prefix and location come from the existing heading; "INT. HOUSE " is 11 long, and the dash,
    // a space and "NIGHT" bring the caret to 18.
    QTest::newRow("time only") << QStringList{"SceneHeading:INT. HOUSE " + kEm + " DAY"} << "" << ""
                               << "NIGHT" << QStringList{"SceneHeading:INT. HOUSE " + kEm + " NIGHT"} << 18;
    // Without a time the heading ends in a space, so the caret is at 11 rather than 10.
    QTest::newRow("prefix only") << QStringList{"SceneHeading:INT. HOUSE"} << "EXT." << "" << ""
                                 << QStringList{"SceneHeading:EXT. HOUSE "} << 11;
    // A hyphen in the old heading is read as the separator too, so "DAY" is replaced instead of
    // being kept as part of the location.
    QTest::newRow("hyphen heading") << QStringList{"SceneHeading:INT. HOUSE - DAY"} << "" << "" << "NIGHT"
                                    << QStringList{"SceneHeading:INT. HOUSE " + kEm + " NIGHT"} << 18;
    // A prefix that already holds a location replaces the whole heading: "HOUSE" is gone and the
    // hyphen stays as given.
    QTest::newRow("slug replaces heading") << QStringList{"SceneHeading:INT. HOUSE"} << "EXT. BEACH - DAY"
                                           << "" << "" << QStringList{"SceneHeading:EXT. BEACH - DAY"} << 16;
    QTest::newRow("slug on empty block") << QStringList{"SceneHeading:"} << "EXT. BEACH" << "" << ""
                                         << QStringList{"SceneHeading:EXT. BEACH "} << 11;
    QTest::newRow("unknown prefix kept") << QStringList{"SceneHeading:EST. CITY"} << "" << "" << "DAWN"
                                         << QStringList{"SceneHeading:EST. CITY " + kEm + " DAWN"} << 16;
    // An action with text is kept and the heading goes into a new block after it, whereas the
    // empty action in the first row turns into the heading itself.
    QTest::newRow("new heading after action") << QStringList{"Action:Go."} << "EXT." << "YARD" << ""
                                              << QStringList{"Action:Go.", "SceneHeading:EXT. YARD "} << 10;
}

void TestEditorCommands::commitSceneHeading()
{
    QFETCH(QStringList, initial);
    QFETCH(QString, prefix);
    QFETCH(QString, location);
    QFETCH(QString, time);
    QFETCH(QStringList, expected);
    QFETCH(int, caretPos);

    ScreenplayEditor editor;
    load(editor, initial, 0, 0);
    QSignalSpy committed(&editor, &ScreenplayEditor::sceneHeadingCommitted);
    editor.commitSceneHeading(prefix, location, time);
    QCOMPARE(script(editor), expected);
    QCOMPARE(editor.cursorPos(), caretPos);
    QCOMPARE(committed.count(), 1);
    // One undo must take back the change of type, the text and any added block together.
    editor.performUndo();
    QCOMPARE(script(editor), initial);
    editor.performRedo();
    QCOMPARE(script(editor), expected);
}

// The caret starts inside the name and ends up behind it, at 4 after "NORA", before any suffix.
// The three edits are three undo steps, walked back one by one to the first cue.
void TestEditorCommands::cueCommands()
{
    ScreenplayEditor editor;
    load(editor, {"Character:BEN (O.S.)"}, 0, 2);
    editor.replaceCharacter(QStringLiteral("NORA"));
    QCOMPARE(script(editor), QStringList{"Character:NORA (O.S.)"});
    QCOMPARE(editor.cursorPos(), 4);
    editor.replaceCharacterSuffix(QStringLiteral("(V.O.)"));
    QCOMPARE(script(editor), QStringList{"Character:NORA (V.O.)"});
    QCOMPARE(editor.cursorPos(), 4);
    editor.removeCharacterSuffix();
    QCOMPARE(script(editor), QStringList{"Character:NORA"});
    QCOMPARE(editor.cursorPos(), 4);
    editor.performUndo();
    QCOMPARE(script(editor), QStringList{"Character:NORA (V.O.)"});
    editor.performUndo();
    editor.performUndo();
    QCOMPARE(script(editor), QStringList{"Character:BEN (O.S.)"});
}

// A command that finds nothing to remove must leave neither an undo step nor a changed document.
void TestEditorCommands::removeSuffixWithoutOneTakesNoSnapshot()
{
    ScreenplayEditor editor;
    load(editor, {"Character:NORA"}, 0, 4);
    editor.removeCharacterSuffix();
    QVERIFY(!editor.canUndo());
    QVERIFY(!editor.hasUnsavedChanges());
}

void TestEditorCommands::deleteCurrentBlock()
{
    ScreenplayEditor editor;
    load(editor, {"Action:Only."}, 0, 2);
    editor.deleteCurrentBlock();
    // The script is not left without blocks: deleting the sole one puts an empty scene heading in
    // its place.
    QCOMPARE(script(editor), QStringList{"SceneHeading:"});
    load(editor, {"Action:One.", "Action:Two."}, 1, 0);
    editor.deleteCurrentBlock();
    QCOMPARE(script(editor), QStringList{"Action:One."});
    // With no block after the deleted one, the caret goes to the end of the block before it, 4 in
    // "One.".
    QCOMPARE(editor.cursorPos(), 4);
}

// The unit is the cue with the dialogue and parenthetical below it, and it ends at the action. As
// nothing stands above the cue, an empty heading takes its place and receives the caret.
void TestEditorCommands::deleteCharacterUnitAtTop()
{
    ScreenplayEditor editor;
    load(editor, {"Character:", "Dialogue:Hi.", "Parenthetical:(beat)", "Action:Go."});
    editor.deleteCharacterUnit();
    QCOMPARE(script(editor), (QStringList{"SceneHeading:", "Action:Go."}));
    QCOMPARE(editor.cursorBlock(), 0);
    QCOMPARE(editor.cursorPos(), 0);
}

void TestEditorCommands::transitionOnTransitionOnlyOpensPopup()
{
    ScreenplayEditor editor;
    load(editor, {"Transition:CUT TO:", "Action:", "Action:", "SceneHeading:INT. A"}, 0, 3);
    QSignalSpy popup(&editor, &ScreenplayEditor::transitionPopupRequested);
    // The caret is already in a transition, so no second one is added: the two empty actions are
    // dropped and the popup is requested once.
    editor.insertTransitionBlock();
    QCOMPARE(script(editor), (QStringList{"Transition:CUT TO:", "SceneHeading:INT. A"}));
    QCOMPARE(popup.count(), 1);
    QCOMPARE(editor.cursorBlock(), 0);
    // Removing the empty blocks was an edit: undo brings them back.
    editor.performUndo();
    QCOMPARE(script(editor).size(), 4);
}

// Inserting the empty transition and filling it are separate steps, so the first undo empties it
// and the second removes it.
void TestEditorCommands::replaceTransitionIsUndoable()
{
    ScreenplayEditor editor;
    load(editor, {"Action:Go."}, 0, 3);
    editor.insertTransitionBlock();
    editor.replaceTransition(QStringLiteral("CUT TO:"));
    QCOMPARE(script(editor), (QStringList{"Action:Go.", "Transition:CUT TO:"}));
    QCOMPARE(editor.cursorPos(), 7);
    editor.performUndo();
    QCOMPARE(script(editor), (QStringList{"Action:Go.", "Transition:"}));
    editor.performUndo();
    QCOMPARE(script(editor), QStringList{"Action:Go."});
}

void TestEditorCommands::dualDialogueIsNeverEmpty()
{
    ScreenplayEditor editor;
    QList<ScreenplayBlock> blocks{ScreenplayBlock(1, Dialogue, QString()),
                                  ScreenplayBlock(2, DualDialogue)};
    // The columns are kept outside the block, under its id 2. The block's own text is empty, so
    // code that drops empty blocks must also look at the type.
    QHash<int, DualDialogueData> dual;
    DualDialogueData columns;
    columns.left.append(ScreenplayBlock(3, Character, QStringLiteral("A")));
    columns.right.append(ScreenplayBlock(4, Character, QStringLiteral("B")));
    dual.insert(2, columns);
    editor.setScreenplayBlocks(blocks, dual);
    editor.setCursorPosition(0, 0);
    // Enter on the empty dialogue would drop following empty blocks; the
    // dual dialogue stays.
    editor.insertDialogueBlock();
    editor.insertTransitionBlock();
    QCOMPARE(editor.screenplayBlocks().size(), 2);
    QCOMPARE(editor.screenplayBlocks().at(1).type(), DualDialogue);
    QVERIFY(editor.dualDialogues().contains(2));

    // Typing never goes into the dual dialogue block.
    editor.setCursorPosition(1, 0);
    keys(editor, "abc");
    QCOMPARE(editor.screenplayBlocks().at(1).text(), QString());
    // Retyping commands insert after it instead of turning it into text.
    editor.insertActionBlock();
    QCOMPARE(editor.screenplayBlocks().size(), 3);
    QCOMPARE(editor.screenplayBlocks().at(1).type(), DualDialogue);
}

void TestEditorCommands::undoCap()
{
    ScreenplayEditor editor;
    load(editor, {"Action:ab"}, 0, 1);
    // Each split adds one block and one undo step: 1 block and 201 splits give 202 blocks.
    for (int i = 0; i < 201; ++i)
        editor.splitCurrentBlockAtCursor();
    QCOMPARE(editor.screenplayBlocks().size(), 202);
    int undos = 0;
    // The limit of 500 ends the loop with a failed comparison, not a hang, should the history not
    // run out.
    while (editor.canUndo() && undos < 500) {
        editor.performUndo();
        ++undos;
    }
    // The 200 newest steps come back; the oldest is gone.
    QCOMPARE(undos, 200);
    // Undoing 200 of the 201 splits leaves 2 blocks, because the state with a single block has
    // dropped out of the history.
    QCOMPARE(editor.screenplayBlocks().size(), 2);
    int redos = 0;
    while (editor.canRedo() && redos < 500) {
        editor.performRedo();
        ++redos;
    }
    QCOMPARE(redos, 200);
    QCOMPARE(editor.screenplayBlocks().size(), 202);
}

void TestEditorCommands::undoRestoresIdCounterWithoutLoweringIt()
{
    ScreenplayEditor editor;
    load(editor, {"Action:Go."}, 0, 3);
    editor.insertActionBlock();
    const int afterInsert = editor.nextBlockId();
    const int newId = editor.screenplayBlocks().at(1).blockId();
    editor.performUndo();
    // Undo removes the block but leaves the counter where it was. Otherwise the next insert would
    // reuse the id, and anything still holding it would refer to a different block.
    QCOMPARE(editor.nextBlockId(), afterInsert);
    editor.insertActionBlock();
    QVERIFY(editor.screenplayBlocks().at(1).blockId() != newId);
}

void TestEditorCommands::undoClampsSelection()
{
    ScreenplayEditor editor;
    load(editor, {"Action:Go now"}, 0, 2);
    keys(editor, "{Enter}");
    // The text selection and the block selection both refer to the second block, which the undo
    // removes. Kept as they are, they would point past the end of the script.
    editor.setTextSelection(1, 0, 1, 4);
    editor.setSelectedBlockIds({editor.screenplayBlocks().at(1).blockId()});
    editor.performUndo();
    QCOMPARE(editor.screenplayBlocks().size(), 1);
    QVERIFY(!editor.normalizedSelection().valid);
    QVERIFY(editor.selectedBlockIds().isEmpty());
    QCOMPARE(editor.cursorBlock(), 0);
    QCOMPARE(editor.cursorPos(), 2);
}

void TestEditorCommands::undoRestoresAltMarkers()
{
    // The editor and the rail point at each other. Locals are destroyed in reverse order, so the
    // rail declared first outlives the editor.
    AltRail rail;
    ScreenplayEditor editor;
    editor.setAltRail(&rail);
    rail.setScreenplayEditor(&editor);
    load(editor, {"Action:One.", "Action:Two."});
    // The snapshot is taken while the rail is empty, so undo goes back to no markers, and redo
    // shows that the marker was kept for the way forward.
    editor.pushUndoState();
    rail.addMarker(1, QStringLiteral("Alt"), {2});
    QCOMPARE(rail.getMarkers().size(), 1);
    editor.performUndo();
    QCOMPARE(rail.getMarkers().size(), 0);
    editor.performRedo();
    QCOMPARE(rail.getMarkers().size(), 1);
}

QUILLANE_TEST_MAIN(TestEditorCommands)
#include "tst_editorcommands.moc"
