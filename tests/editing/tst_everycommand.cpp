/*
 * Runs editing commands by name against a small screenplay and checks two promises: a command can
 * be undone and redone as one step, and a locked script ignores it. Data rows give a script, a
 * caret, optional selections and a command name, which is looked up in a shared table of
 * functions. A test builds a project from the row, makes a first edit, applies the row's
 * selection, runs the command and compares snapshots of the editor taken before and after. The
 * shared rows feed both tests, and the locked test adds more of its own. The first edit has to
 * come before the selection, because typing moves the caret.
 */
#include "support/testmain.h"

#include "editortesthelpers.h"
#include "model/screenplaydocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <functional>

using namespace EditorTest;

namespace {

// Everything an undo step must bring back: the texts, the types, the ids,
// the formatting runs and the dual-dialogue columns.
struct Contents
{
    QList<ScreenplayBlock> blocks;
    QHash<int, DualDialogueData> columns;

    // QHash compares by key and value, so the order in which dual dialogues were added does not
    // matter.
    bool operator==(const Contents &other) const
    {
        return blocks == other.blocks && columns == other.columns;
    }
    bool operator!=(const Contents &other) const { return !(*this == other); }
};

// The result holds its own list and hash, so a snapshot stays as it was while the editor goes on
// changing. The tests rely on this when they compare with a state from several steps earlier.
Contents contents(const ScreenplayEditor &editor)
{
    return {editor.screenplayBlocks(), editor.dualDialogues()};
}

// Builds the text shown when a comparison fails: one line for each block with its id, type and
// text, then its formatting runs in brackets. Dual dialogues are only counted, so two snapshots
// that differ just in a column's data print the same.
QString describe(const Contents &c)
{
    QStringList lines;
    for (const ScreenplayBlock &block : c.blocks) {
        // The keyword and the text go in through one two-argument arg() call, which fills both
        // places in a single pass. With separate calls, a "%3" inside an earlier value would be
        // taken for a placeholder.
        QString line = QStringLiteral("%1 %2:%3").arg(block.blockId()).arg(blockTypeKeyword(block.type()), block.text());
        for (const TextFormatRange &run : block.formatRanges())
            line += QStringLiteral(" [%1+%2%3%4%5 %6pt %7 %8]")
                        .arg(run.start)
                        .arg(run.length)
                        .arg(run.bold ? QStringLiteral(" b") : QString())
                        .arg(run.italic ? QStringLiteral(" i") : QString())
                        .arg(run.underline ? QStringLiteral(" u") : QString())
                        .arg(run.pointSize)
                        .arg(run.textColor.isValid() ? run.textColor.name() : QStringLiteral("-"))
                        .arg(run.highlightColor.isValid() ? run.highlightColor.name() : QStringLiteral("-"));
        lines.append(line);
    }
    lines.append(QStringLiteral("%1 dual dialogues").arg(c.columns.size()));
    return lines.join(QLatin1Char('\n'));
}

using Step = std::function<void(ScreenplayEditor &)>;

// The commands under test, each one undo step that changes a selection or
// one block (or a few around it).
const QHash<QString, Step> &commands()
{
    // Built once, on the first call, and kept until the program ends, so returning a reference is
    // fine. The lambdas capture nothing and act only on the editor they are given, which lets all
    // rows share them.
    static const QHash<QString, Step> table = {
        {"ctrl b", [](ScreenplayEditor &e) { keys(e, "{C-b}"); }},
        {"ctrl i", [](ScreenplayEditor &e) { keys(e, "{C-i}"); }},
        {"ctrl u", [](ScreenplayEditor &e) { keys(e, "{C-u}"); }},
        {"point size", [](ScreenplayEditor &e) { e.setSelectionPointSize(14); }},
        {"text colour", [](ScreenplayEditor &e) { e.setSelectionTextColor(QColor(Qt::red)); }},
        {"highlight", [](ScreenplayEditor &e) { e.setSelectionHighlightColor(QColor(Qt::yellow)); }},
        {"remove colours", [](ScreenplayEditor &e) { e.removeAllEditorialColors(); }},
        {"replace selection", [](ScreenplayEditor &e) { e.replaceSelection("world", "earth"); }},
        {"replace all", [](ScreenplayEditor &e) { e.replaceAll("world", "earth"); }},
        {"backspace", [](ScreenplayEditor &e) { keys(e, "{BS}"); }},
        {"delete", [](ScreenplayEditor &e) { keys(e, "{Del}"); }},
        {"type", [](ScreenplayEditor &e) { keys(e, "x"); }},
        {"ctrl x", [](ScreenplayEditor &e) { keys(e, "{C-x}"); }},
        {"paste", [](ScreenplayEditor &e) {
             // The step fills the clipboard itself, so the row does not depend on what an earlier
             // cut or paste left there.
             QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
             e.performTextPaste();
         }},
        {"paste screenplay", [](ScreenplayEditor &e) {
             // The text has a heading, an action, a cue and a speech, so a single undo has to take
             // back several blocks of different types.
             e.insertPastedScreenplay(e.recognizePastedScreenplay(
                 QStringLiteral("INT. BARN - DAY\n\nHay.\n\nNORA\nHello.")));
         }},
        {"replace character", [](ScreenplayEditor &e) { e.replaceCharacter("WILL"); }},
        {"cue suffix", [](ScreenplayEditor &e) { e.replaceCharacterSuffix("(V.O.)"); }},
        {"remove cue suffix", [](ScreenplayEditor &e) { e.removeCharacterSuffix(); }},
        {"commit heading", [](ScreenplayEditor &e) { e.commitSceneHeading("EXT.", "GARDEN", "NIGHT"); }},
        {"replace transition", [](ScreenplayEditor &e) { e.replaceTransition("DISSOLVE TO:"); }},
        {"split", [](ScreenplayEditor &e) { e.splitCurrentBlockAtCursor(); }},
        {"merge", [](ScreenplayEditor &e) { e.mergeAdjacentBlocks(0, 1); }},
        {"delete block", [](ScreenplayEditor &e) { e.deleteCurrentBlock(); }},
        {"ctrl a", [](ScreenplayEditor &e) { keys(e, "{C-a}"); }},
        {"ctrl p", [](ScreenplayEditor &e) { keys(e, "{C-p}"); }},
        {"ctrl d", [](ScreenplayEditor &e) { keys(e, "{C-d}"); }},
        {"enter", [](ScreenplayEditor &e) { keys(e, "{Enter}"); }},
        {"shift enter", [](ScreenplayEditor &e) { keys(e, "{S-Enter}"); }},
        {"tab", [](ScreenplayEditor &e) { keys(e, "{Tab}"); }},
        {"space", [](ScreenplayEditor &e) { keys(e, " "); }},
        {"rename", [](ScreenplayEditor &e) { e.renameCharacter("NORA", "NORAH"); }},
        {"block cut", [](ScreenplayEditor &e) { e.performCut(); }},
        {"delete blocks", [](ScreenplayEditor &e) { e.deleteSelectedBlocks(true); }},
        {"ctrl h", [](ScreenplayEditor &e) { keys(e, "{C-h}"); }},
        {"ctrl t", [](ScreenplayEditor &e) { keys(e, "{C-t}"); }},
        {"ctrl v", [](ScreenplayEditor &e) {
             // Same text as the "paste" step, but sent through the keyboard shortcut instead of a
             // direct call.
             QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
             keys(e, "{C-v}");
         }},
        {"ctrl z", [](ScreenplayEditor &e) { keys(e, "{C-z}"); }},
        {"ctrl y", [](ScreenplayEditor &e) { keys(e, "{C-z}{C-y}"); }},
        {"ctrl minus", [](ScreenplayEditor &e) { keys(e, "{C--}{CS--}"); }},
        {"alt code", [](ScreenplayEditor &e) {
             // The digits are pressed with Alt held and the sequence ends with the release of Alt.
             // The release belongs to the step, so the snapshot is compared only after the whole
             // sequence.
             press(e, Qt::Key_0, Qt::AltModifier);
             press(e, Qt::Key_1, Qt::AltModifier);
             press(e, Qt::Key_5, Qt::AltModifier);
             press(e, Qt::Key_1, Qt::AltModifier);
             release(e, Qt::Key_Alt);
         }},
        {"undo", [](ScreenplayEditor &e) { e.performUndo(); }},
        {"remove block", [](ScreenplayEditor &e) { e.removeBlockById(2, true); }},
        {"remove blocks", [](ScreenplayEditor &e) { e.removeBlocksByIds({1, 2}, true); }},
        {"insert heading", [](ScreenplayEditor &e) { e.insertSceneHeadingBlock(); }},
        {"insert transition", [](ScreenplayEditor &e) { e.insertTransitionBlock(); }},
        {"delete unit", [](ScreenplayEditor &e) { e.deleteCharacterUnit(); }},
    };
    return table;
}

// One row of the command table (the columns of commandCases).
struct Row
{
    // Blocks written as "Type:text". The undo test counts the characters after the first colon to
    // find the end of the first block.
    QStringList lines;
    // Block index and position; both must be present, since select() reads them without a check.
    QList<int> caret;
    // Either empty or exactly four numbers.
    QList<int> selection;
    // Indices into the block list, not block ids; select() translates them.
    QList<int> blockSelection;
    QString command;
};

// Reads the data row that Qt Test is running now. QFETCH finds a column by the variable's name, so
// names and types must match those in commandCases(). Three of the fields are QList<int>, so
// swapping two of them in the braces would still compile.
Row currentRow()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, caret);
    QFETCH(QList<int>, selection);
    QFETCH(QList<int>, blockSelection);
    QFETCH(QString, command);
    return {lines, caret, selection, blockSelection, command};
}

// A project with one character and one location in its catalogues.
struct Project
{
    // Declared before the editor so that it is destroyed after it: the editor is given a pointer
    // to this document.
    ScreenplayDocument document;
    ScreenplayEditor editor;

    // Leaves the editor loaded and ready, with the catalogues filled before the document is
    // attached. NORA and HOUSE are the names that the cue and heading rows use, some of them only
    // half typed.
    explicit Project(const QStringList &lines)
    {
        document.addCharacter(QStringLiteral("NORA"));
        document.addSceneLocation(QStringLiteral("HOUSE"));
        editor.setDocument(&document);
        load(editor, lines);
        // Keyed on the row's tag, not on its command. If the row is renamed, this block is skipped
        // without notice and the script starts with no colour set here.
        if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("remove colours")) {
            // The colour to remove is an edit of its own, before the rest.
            editor.setTextSelection(1, 0, 1, 3);
            // Positions 0 to 3 of block 1 are "Red" in that row's script. This runs before the
            // undo test takes its first snapshot, so the blue is part of the state that the last
            // undo must return to.
            editor.setSelectionTextColor(QColor(Qt::blue));
            editor.clearTextSelection();
        }
    }

    // The row's caret, text selection and block selection.
    void select(const Row &row)
    {
        editor.setCursorPosition(row.caret.at(0), row.caret.at(1));
        const QList<int> &s = row.selection;
        if (!s.isEmpty())
            editor.setTextSelection(s.at(0), s.at(1), s.at(2), s.at(3));
        // Ids are looked up in the live block list when the row is applied, so rows can be written
        // with plain indices.
        if (!row.blockSelection.isEmpty()) {
            QList<int> ids;
            for (int index : row.blockSelection)
                ids.append(editor.screenplayBlocks().at(index).blockId());
            editor.setSelectedBlockIds(ids);
        }
    }
};

} // namespace

class TestEveryCommand : public QObject
{
    Q_OBJECT

private slots:
    // Only the shared rows run here. The locked test's extra rows include undo and redo
    // themselves, which do not fit the pattern of one command and one undo step.
    void undoRedoOfOneCommand_data() { commandCases(); }
    void undoRedoOfOneCommand();
    void lockedScriptRefusesCommand_data();
    void lockedScriptRefusesCommand();

private:
    // Not a slot, so Qt Test does not run it as a test of its own.
    static void commandCases();
};

// Each row: the script, the caret, the text selection (anchor block and
// position, end block and position; none when empty), a block selection
// (indices) and the command.
void TestEveryCommand::commandCases()
{
    // Columns must exist before the first row, and each row streams its values in this order. The
    // types must match exactly, which is why empty lists are written as QList<int>{}.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("caret");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QList<int>>("blockSelection");
    QTest::addColumn<QString>("command");

    const QStringList hello = {"Action:Hello world", "Action:Second line"};
    // "Hello " takes up positions 0 to 5, so 6 to 11 is exactly "world".
    const QList<int> world = {0, 6, 0, 11};
    // The name serves as both row tag and key into commands(). With "world" selected, backspace,
    // delete and typing all act on a selection here; rows further down try a bare caret.
    for (const char *command : {"ctrl b", "ctrl i", "ctrl u", "point size", "text colour",
                                "highlight", "replace selection", "backspace", "delete", "type",
                                "ctrl x", "paste"})
        QTest::newRow(command) << hello << QList<int>{0, 11} << world << QList<int>{} << command;
    QTest::newRow("replace all") << hello << QList<int>{0, 0} << QList<int>{} << QList<int>{}
                                 << "replace all";
    // From position 6 of block 0 to position 3 of block 1, which covers "world" and "Sec". One
    // undo must restore both blocks.
    QTest::newRow("colour over two blocks") << hello << QList<int>{1, 3} << QList<int>{0, 6, 1, 3}
                                            << QList<int>{} << "text colour";
    QTest::newRow("delete over two blocks") << hello << QList<int>{1, 3} << QList<int>{0, 6, 1, 3}
                                            << QList<int>{} << "delete";
    // No text is selected, only block 1, so the colour command has to work from the block
    // selection.
    QTest::newRow("block colour") << hello << QList<int>{0, 0} << QList<int>{} << QList<int>{1}
                                  << "highlight";
    QTest::newRow("block cut") << hello << QList<int>{0, 0} << QList<int>{} << QList<int>{1}
                               << "block cut";
    // Removes the very block that the undo test typed into, so the first undo must bring it back
    // with " again" still in it.
    QTest::newRow("delete blocks") << hello << QList<int>{0, 0} << QList<int>{} << QList<int>{0}
                                   << "delete blocks";
    // Position 6 is right after "Second", in the middle of the block's text.
    QTest::newRow("paste at caret") << hello << QList<int>{1, 6} << QList<int>{} << QList<int>{}
                                    << "paste";
    QTest::newRow("paste screenplay") << hello << QList<int>{1, 6} << QList<int>{} << QList<int>{}
                                      << "paste screenplay";
    QTest::newRow("split") << hello << QList<int>{1, 6} << QList<int>{} << QList<int>{} << "split";
    QTest::newRow("merge") << hello << QList<int>{1, 0} << QList<int>{} << QList<int>{} << "merge";
    // At position 0 there is nothing to delete within block 1, so the key reaches for the block
    // above.
    QTest::newRow("backspace merge") << hello << QList<int>{1, 0} << QList<int>{} << QList<int>{}
                                     << "backspace";
    QTest::newRow("delete block") << hello << QList<int>{1, 2} << QList<int>{} << QList<int>{}
                                  << "delete block";
    QTest::newRow("action enter") << hello << QList<int>{1, 6} << QList<int>{} << QList<int>{}
                                  << "enter";
    QTest::newRow("action shift enter") << hello << QList<int>{1, 6} << QList<int>{}
                                        << QList<int>{} << "shift enter";
    // The undo test fails if the contents stay the same, so in this row Ctrl+A has to edit the
    // script and not merely select text.
    QTest::newRow("ctrl a") << hello << QList<int>{1, 11} << QList<int>{} << QList<int>{}
                            << "ctrl a";
    QTest::newRow("ctrl d") << hello << QList<int>{1, 11} << QList<int>{} << QList<int>{}
                            << "ctrl d";

    // The cue already has a suffix, so one row can remove it and another can replace it with a
    // different one.
    const QStringList speech = {"Action:Hello world", "Character:NORA (O.S.)",
                                "Dialogue:I am here now.", "Action:Door."};
    QTest::newRow("replace character") << speech << QList<int>{1, 2} << QList<int>{}
                                       << QList<int>{} << "replace character";
    QTest::newRow("cue suffix") << speech << QList<int>{1, 2} << QList<int>{} << QList<int>{}
                                << "cue suffix";
    QTest::newRow("remove cue suffix") << speech << QList<int>{1, 2} << QList<int>{}
                                       << QList<int>{} << "remove cue suffix";
    // The caret is in block 0, away from the cue, so the rename cannot depend on where the caret
    // is.
    QTest::newRow("rename") << QStringList{"Action:Hello world", "Character:NORA", "Dialogue:Hi."}
                            << QList<int>{0, 0} << QList<int>{} << QList<int>{} << "rename";
    QTest::newRow("dialogue enter") << speech << QList<int>{2, 4} << QList<int>{} << QList<int>{}
                                    << "enter";
    QTest::newRow("dialogue shift enter") << speech << QList<int>{2, 4} << QList<int>{}
                                          << QList<int>{} << "shift enter";
    QTest::newRow("parenthetical in dialogue") << speech << QList<int>{2, 4} << QList<int>{}
                                               << QList<int>{} << "ctrl p";
    QTest::newRow("dialogue selection bold") << speech << QList<int>{2, 4}
                                             << QList<int>{2, 2, 2, 4} << QList<int>{} << "ctrl b";
    QTest::newRow("backspace into dialogue") << speech << QList<int>{3, 0} << QList<int>{}
                                             << QList<int>{} << "backspace";

    // "NO" is the beginning of the catalogued NORA, and the caret is at its end.
    const QStringList cue = {"Action:Hello world", "Character:NO"};
    QTest::newRow("cue tab") << cue << QList<int>{1, 2} << QList<int>{} << QList<int>{} << "tab";

    // "INT. HOUSE -" is 12 characters long: position 5 is where HOUSE begins, 10 is where it ends
    // and 12 is right after the dash.
    const QStringList heading = {"Action:Hello world", "SceneHeading:INT. HOUSE -",
                                 "Transition:CUT TO:"};
    // "INT. HO" stops partway through the catalogued HOUSE, with the caret at its end, position 7.
    QTest::newRow("heading tab") << QStringList{"Action:Hello world", "SceneHeading:INT. HO"}
                                 << QList<int>{1, 7} << QList<int>{} << QList<int>{} << "tab";
    QTest::newRow("heading dash") << heading << QList<int>{1, 12} << QList<int>{}
                                  << QList<int>{} << "space";
    QTest::newRow("heading enter") << heading << QList<int>{1, 12} << QList<int>{}
                                   << QList<int>{} << "enter";
    QTest::newRow("commit heading") << heading << QList<int>{1, 5} << QList<int>{}
                                    << QList<int>{} << "commit heading";
    QTest::newRow("replace transition") << heading << QList<int>{2, 0} << QList<int>{}
                                        << QList<int>{} << "replace transition";
    QTest::newRow("heading selection size") << heading << QList<int>{1, 10}
                                            << QList<int>{1, 5, 1, 10} << QList<int>{}
                                            << "point size";

    const QStringList coloured = {"Action:Hello world", "Action:Red words here"};
    // This tag is what makes the Project constructor colour "Red" beforehand. The constructor
    // clears its selection afterwards, so the row selects the same word again.
    QTest::newRow("remove colours") << coloured << QList<int>{1, 0} << QList<int>{1, 0, 1, 3}
                                    << QList<int>{} << "remove colours";
}

// After an earlier edit (typing in the first block), one undo brings back
// exactly the script as it was before the command, one redo exactly the
// script after it, and a second undo the script before the typing.
void TestEveryCommand::undoRedoOfOneCommand()
{
    const Row row = currentRow();
    const QStringList &lines = row.lines;
    Project project(lines);
    ScreenplayEditor &editor = project.editor;
    // Taken after the project is fully set up, so loading and any colour set there are not among
    // the steps to undo.
    const Contents untyped = contents(editor);

    // The end of the first block's text: "Action:Hello world" has 18 characters and its colon is
    // at 6, so 18 - 6 - 1 = 11. Typing at the end leaves the rows' positions in that block valid,
    // so 6 to 11 is still "world".
    editor.setCursorPosition(0, int(lines.first().size() - lines.first().indexOf(':') - 1));
    // Six key presses that must count as one undo step, because the last check allows a single
    // undo for all of them.
    keys(editor, " again");
    const Contents before = contents(editor);
    // If the typing had no effect, the last comparison would prove nothing about the earlier step.
    QVERIFY(before != untyped);

    project.select(row);
    // value() gives an empty function for an unknown name, and calling that throws
    // std::bad_function_call, so a misspelt command does not pass unnoticed.
    commands().value(row.command)(editor);
    const Contents after = contents(editor);
    // A command that does nothing would leave no step of its own, and the undo below would take
    // back the typing instead.
    QVERIFY2(after != before, qPrintable(describe(after)));

    // Clears any block selection that is left, so the shortcuts below are sent with no blocks
    // selected.
    editor.setSelectedBlockIds({});
    keys(editor, "{C-z}");
    QVERIFY2(contents(editor) == before,
             qPrintable(describe(contents(editor)) + "\n--- expected\n" + describe(before)));
    keys(editor, "{C-y}");
    QVERIFY2(contents(editor) == after,
             qPrintable(describe(contents(editor)) + "\n--- expected\n" + describe(after)));
    // The first undo takes back the redone command and the second the typing. This shows that the
    // command did not merge with the step before it.
    keys(editor, "{C-z}{C-z}");
    QVERIFY2(contents(editor) == untyped,
             qPrintable(describe(contents(editor)) + "\n--- expected\n" + describe(untyped)));
}

void TestEveryCommand::lockedScriptRefusesCommand_data()
{
    // Must come first, because it also creates the columns that the rows below fill.
    commandCases();
    // Three blocks, so the rows that remove ids 1 and 2 run on a script with more than those, and
    // "delete unit" has a cue with a speech to work on.
    const QStringList hello = {"Action:Hello world", "Character:NORA", "Dialogue:Hi there."};
    for (const char *command : {"ctrl h", "ctrl t", "ctrl v", "ctrl z", "ctrl y", "ctrl minus",
                                "alt code", "undo", "remove block", "remove blocks",
                                "insert heading", "insert transition"})
        QTest::newRow(command) << hello << QList<int>{0, 5} << QList<int>{} << QList<int>{}
                               << command;
    QTest::newRow("delete unit") << hello << QList<int>{1, 2} << QList<int>{} << QList<int>{}
                                 << "delete unit";
}

// On a locked script every key and command leaves the blocks, the undo
// history and the unsaved flag as they were.
void TestEveryCommand::lockedScriptRefusesCommand()
{
    const Row row = currentRow();
    const QStringList &lines = row.lines;
    Project project(lines);
    ScreenplayEditor &editor = project.editor;
    // Something to undo into, and a saved project.
    editor.setCursorPosition(0, 5);
    // The first block is "Hello world" in all rows, so position 5 exists and this gives "Hellox
    // world".
    keys(editor, "x");
    QTemporaryDir dir;
    // Saving after the edit and before the lock gives the unsaved flag a clear start. The check at
    // the end therefore also requires that locking alone does not set it.
    QVERIFY(editor.saveProjectAs(dir.filePath(QStringLiteral("locked.qlne"))));
    project.document.setScriptLocked(true);
    project.select(row);
    const Contents before = contents(editor);
    // Recorded with the lock already on, so the test asks only that the command changes nothing,
    // whatever the lock itself does to undo and redo.
    const bool couldUndo = editor.canUndo();
    const bool couldRedo = editor.canRedo();

    commands().value(row.command)(editor);
    editor.setSelectedBlockIds({});

    QVERIFY2(contents(editor) == before,
             qPrintable(describe(contents(editor)) + "\n--- expected\n" + describe(before)));
    // Catches a command that leaves the blocks alone but still marks the project as changed.
    QVERIFY(!editor.hasUnsavedChanges());
    QCOMPARE(editor.canUndo(), couldUndo);
    QCOMPARE(editor.canRedo(), couldRedo);
}

// The class with Q_OBJECT is declared in this .cpp file, so its moc output has to be included
// below.
QUILLANE_TEST_MAIN(TestEveryCommand)
#include "tst_everycommand.moc"
