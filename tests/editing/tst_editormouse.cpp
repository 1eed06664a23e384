/*
 * Drives a ScreenplayEditor with mouse events and checks the caret, selection, block texts and
 * signals that follow. Each test loads blocks built with ScriptFixture, turns a block index and
 * text position into a document point with pointAt(), and hands that point to the editor's mouse
 * methods. A menu is answered while mousePress() still runs, so ModalAnswer::chooseInMenu() has to
 * be called before the press, and what it recorded is read afterwards. The tests share the system
 * clipboard, which init() clears before each one.
 */
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include "modalanswer.h"

#include "model/screenplayeditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTextLayout>

#if __has_include("model/screenplaydocument.h")
#include "model/screenplaydocument.h"
// Set when the document header can be found. Without it the two tests that need a
// ScreenplayDocument skip themselves, while the others still compile and run.
#define HAVE_DOCUMENT 1
#endif

namespace {

// Flattens the script to one "Type:text" string per block, such as "SceneHeading:INT. HOUSE -
// DAY", so a single comparison covers the number, order, type and wording of the blocks. Block ids
// and formatting are not part of it.
QStringList texts(const ScreenplayEditor &editor)
{
    QStringList list;
    for (const ScreenplayBlock &block : editor.screenplayBlocks())
        list.append(blockTypeKeyword(block.type()) + QLatin1Char(':') + block.text());
    return list;
}

// The document point of a text position of a block, half a line down.
QPointF pointAt(const ScreenplayEditor &editor, int blockIndex, int position)
{
    const ScreenplayBlock &block = editor.screenplayBlocks().at(blockIndex);
    // The first layout item that belongs to the block decides the result.
    for (const LayoutItem &item : editor.layoutItems()) {
        if (item.blockIndex != blockIndex)
            continue;
        const double bx = editor.screenplayLayout().blockRect(block).x();
        // Dual dialogue and blocks without rendered lines have no single text line to measure, so
        // the position is ignored and a point just inside the item's top left corner is used.
        if (item.isDualDialogue || item.rendered.lines.isEmpty())
            return QPointF(bx + 2, item.y + 2);
        int line = 0;
        int inLayout = 0;
        // Fills in line, an index into the rendered lines, and inLayout, the offset within that
        // line's QTextLayout. The offset is needed because cursorToX() counts in the layout's
        // text, not in the block's.
        editor.screenplayLayout().locateCursor(item.rendered, position, line, inLayout);
        const auto &rl = item.rendered.lines.at(line);
        const QTextLine textLine =
            item.rendered.layouts.at(rl.layoutIndex).layout->lineAt(rl.lineIndex);
        // An item can begin at a later line of its block. Taking off the top of its startLine
        // makes the offset count from the top of the item, which is what item.y refers to.
        const double top = rl.y - editor.renderedLineTop(item.rendered, item.startLine);
        // Aiming at half the line height keeps the point away from the lines above and below, so
        // rounding cannot move the hit to a neighbour.
        return QPointF(bx + textLine.cursorToX(inLayout), item.y + top + textLine.height() / 2);
    }
    // A block that is not laid out gives the null point (0, 0), so callers should pass the index
    // of a visible block.
    return {};
}

// The script most tests here load. Block ids run from 1 in order, so an id is the block's index
// plus one: heading 1, Action 2, cue 3, Dialogue 4, Action 5, Transition 6. The cue and its
// Dialogue form the unit. The en dash, the "(V.O.)" extension and the misspelled "wrod" are each
// relied on by a test, as are their text positions, so changing a text means recounting those.
ScriptFixture sceneWithUnit()
{
    ScriptFixture script;
    script.heading()
        .block(Action, QStringLiteral("Wait \u2013 now"))
        .block(Character, QStringLiteral("ANNA (V.O.)"))
        .block(Dialogue, QStringLiteral("Hello there."))
        .block(Action, QStringLiteral("A wrod here."))
        .block(Transition, QStringLiteral("CUT TO:"));
    return script;
}

} // namespace

class TestEditorMouse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before every test function, and does not count it as a test.
    void init();
    void pressPlacesCaretWithoutSnapshot();
    void pressBelowTheLastLineHitsTheLastItem();
    void dashMenuOffersTheOtherDashes();
    void spellingMenuReplacesTheWord();
    void spellingSkipsIntAndExt();
    void rightClickOnCueAsksForCharacterMenu();
    void rightClickWithEmptyClipboardOnlyMovesTheCaret();
    void placementMenuFromARightClick();
    void dragTurnsIntoBlockSelectionAndBack();
    void shiftClickSelectsWholeUnit();
    void makeDualDialogueFromTheBlockMenu();
    void dualDialogueMenuUnpacks();
    void tagDragReportsWholeWord();
    void tagDragOverANumberedHeadingSelectsItsWords();
    void lockedScriptRefusesChanges();
};

void TestEditorMouse::init()
{
    // The clipboard outlives a test, and its content decides whether a right click has something
    // to paste. Text left by an earlier test would make the result depend on the order of the
    // tests.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void TestEditorMouse::pressPlacesCaretWithoutSnapshot()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    editor.mousePress(pointAt(editor, 3, 5), false);
    editor.mouseRelease({});
    QCOMPARE(editor.cursorBlock(), 3);
    QCOMPARE(editor.cursorPos(), 5);
    // Moving the caret is not an edit, so the script must still count as saved.
    QVERIFY(!editor.hasUnsavedChanges());
    // A click beyond a cue's extension puts the caret before it.
    QPointF past = pointAt(editor, 2, 11);
    // "ANNA (V.O.)" has 11 characters, so position 11 is its end and 40 more units lie clearly to
    // the right of the text. The caret is still expected at 4, directly after "ANNA".
    past.rx() += 40;
    editor.mousePress(past, false);
    editor.mouseRelease({});
    QCOMPARE(editor.cursorBlock(), 2);
    QCOMPARE(editor.cursorPos(), 4);
}

void TestEditorMouse::pressBelowTheLastLineHitsTheLastItem()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    const LayoutItem &last = editor.layoutItems().last();
    // The point misses the text in both directions: 30 to the right of the end of "CUT TO:" and
    // 300 below the item. The hit falls back to the last item and to the end of its line, position
    // 7.
    editor.mousePress(QPointF(pointAt(editor, 5, 7).x() + 30, last.y + last.height + 300), false);
    QCOMPARE(editor.cursorBlock(), 5);
    QCOMPARE(editor.cursorPos(), 7);
}

void TestEditorMouse::dashMenuOffersTheOtherDashes()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    ModalAnswer::Seen seen;
    ModalAnswer::chooseInMenu(QStringLiteral("Make Em Dash (\u2014)"), &seen);
    editor.mousePress(pointAt(editor, 1, 5), false, Qt::RightButton);
    QVERIFY(seen.opened);
    // The character under the pointer is an en dash already, so that choice is left out and two
    // remain.
    QCOMPARE(seen.entries.size(), 2);
    QCOMPARE(seen.entries.at(0).text, QStringLiteral("Make Hyphen (-)"));
    QCOMPARE(seen.entries.at(1).text, QStringLiteral("Make Em Dash (\u2014)"));
    QCOMPARE(editor.screenplayBlocks().at(1).text(), QStringLiteral("Wait \u2014 now"));
    // The replacement is one character long, and the caret ends up behind it: 5 + 1 = 6.
    QCOMPARE(editor.cursorPos(), 6);
}

void TestEditorMouse::spellingMenuReplacesTheWord()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    ModalAnswer::Seen seen;
    ModalAnswer::chooseInMenu(QStringLiteral("Add to Dictionary"), &seen);
    // Just after the last letter of the misspelled word.
    editor.mousePress(pointAt(editor, 4, 6), false, Qt::RightButton);
    QVERIFY(seen.opened);
    QCOMPARE(seen.entries.last().text, QStringLiteral("Cancel"));
    QVERIFY(editor.spellChecker().isWordCorrect(QStringLiteral("wrod")));
    // Adding a word changes the dictionary, not the script.
    QVERIFY(!editor.hasUnsavedChanges());

    ScriptFixture script;
    script.actionText(QStringLiteral("The dogz bark."));
    editor.setScreenplayBlocks(script.blocks());
    // Makes the words around "dogz" known to the checker, whatever the installed word list holds.
    for (const char *word : {"The", "bark"})
        editor.spellChecker().addWordToUserDictionary(QLatin1String(word));
    ModalAnswer::Seen offered;
    // This first pass records what the menu offers and changes nothing, as the suggestions depend
    // on the word list. The second press below then picks one of them by its text.
    ModalAnswer::chooseInMenu(QString(), &offered);
    editor.mousePress(pointAt(editor, 0, 6), false, Qt::RightButton);
    QVERIFY(offered.opened);
    QCOMPARE(offered.entries.last().text, QStringLiteral("Cancel"));
    // Suggestions come from the word list; check the replacement when it
    // offers any.
    if (offered.entries.size() > 2) {
        const QString suggestion = offered.entries.first().text;
        ModalAnswer::chooseInMenu(suggestion);
        editor.mousePress(pointAt(editor, 0, 6), false, Qt::RightButton);
        QCOMPARE(editor.screenplayBlocks().first().text(),
                 QStringLiteral("The %1 bark.").arg(suggestion));
        // "dogz" starts at 4, after "The ", and the caret belongs at the end of the new word. A
        // suggestion of four letters, for example, gives 4 + 4 = 8.
        QCOMPARE(editor.cursorPos(), 4 + suggestion.size());
    }
}

void TestEditorMouse::spellingSkipsIntAndExt()
{
    ScriptFixture script;
    // Lower case and a missing full stop after "ext" check that both words are recognised in
    // loosely typed headings too.
    script.heading(QStringLiteral("int. ext - DAY"));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    ModalAnswer::Seen seen;
    ModalAnswer::chooseInMenu(QString(), &seen, 3);
    // Position 1 lies inside "int" and position 6 inside "ext".
    editor.mousePress(pointAt(editor, 0, 1), false, Qt::RightButton);
    editor.mousePress(pointAt(editor, 0, 6), false, Qt::RightButton);
    // Lets pending events run before the check, so that a menu opened late would still be noticed.
    QTest::qWait(0);
    QVERIFY(!seen.opened);
}

void TestEditorMouse::rightClickOnCueAsksForCharacterMenu()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    QSignalSpy asked(&editor, &ScreenplayEditor::characterManagementRequested);
    editor.mousePress(pointAt(editor, 2, 2), false, Qt::RightButton);
    // One request per click, carrying the cue's full text with its extension rather than the bare
    // name.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("ANNA (V.O.)"));
}

void TestEditorMouse::rightClickWithEmptyClipboardOnlyMovesTheCaret()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    ModalAnswer::Seen seen;
    // init() has emptied the clipboard and "CUT TO:" has no misspelled word, so there is nothing
    // for a menu to offer.
    ModalAnswer::chooseInMenu(QString(), &seen, 3);
    editor.mousePress(pointAt(editor, 5, 3), false, Qt::RightButton);
    QTest::qWait(0);
    QVERIFY(!seen.opened);
    QCOMPARE(editor.cursorBlock(), 5);

    QGuiApplication::clipboard()->setText(QStringLiteral("pasted "));
    // The click below lands on "Hello". If the checker did not know that word, the spelling menu
    // could come up in place of the one with Paste.
    editor.spellChecker().addWordToUserDictionary(QStringLiteral("Hello"));
    ModalAnswer::chooseInMenu(QStringLiteral("Paste"), &seen);
    editor.mousePress(pointAt(editor, 3, 0), false, Qt::RightButton);
    QVERIFY(seen.opened);
    // The text goes in at the clicked position, 0, and not where the earlier press had left the
    // caret.
    QCOMPARE(editor.screenplayBlocks().at(3).text(), QStringLiteral("pasted Hello there."));
}

void TestEditorMouse::placementMenuFromARightClick()
{
    // With a copy pending, a right click on a misspelled word shows the
    // placement menu, not the spelling menu.
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    // Id 6 is the Transition "CUT TO:" at the end of the script.
    editor.setSelectedBlockIds({6});
    editor.performCopy();
    ModalAnswer::Seen seen;
    ModalAnswer::chooseInMenu(QStringLiteral("Place Above This Block"), &seen);
    editor.mousePress(pointAt(editor, 3, 2), false, Qt::RightButton);
    QCOMPARE(seen.entries.first().text, QStringLiteral("Place Above This Block"));
    // The click was on the Dialogue at index 3, yet the copy lands at index 2, above the cue.
    // Putting it directly above the Dialogue would have separated the speech from its character.
    QCOMPARE(editor.screenplayBlocks().at(2).text(), QStringLiteral("CUT TO:"));
    QCOMPARE(editor.screenplayBlocks().at(3).text(), QStringLiteral("ANNA (V.O.)"));

    // Closing the menu without a choice keeps the clipboard pending.
    editor.setSelectedBlockIds({2});
    editor.performCopy();
    ModalAnswer::chooseInMenu(QString());
    // A left press brings up the placement menu as well while a copy is pending.
    editor.mousePress(pointAt(editor, 1, 2), false);
    QVERIFY(editor.hasPendingBlockClipboard());
}

void TestEditorMouse::dragTurnsIntoBlockSelectionAndBack()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    editor.mousePress(pointAt(editor, 1, 2), false);
    editor.mouseMove(pointAt(editor, 1, 8));
    QCOMPARE(editor.selectionAnchorPos(), 2);
    QCOMPARE(editor.selectionEndPos(), 8);
    QVERIFY(editor.selectedBlockIds().isEmpty());
    // Once the drag leaves the block it started in, whole blocks are selected and the text
    // selection is dropped, which shows as an anchor block of -1.
    editor.mouseMove(pointAt(editor, 0, 3));
    QCOMPARE(editor.selectedBlockIds(), (QList<int>{1, 2}));
    QCOMPARE(editor.selectionAnchorBlock(), -1);
    editor.mouseMove(pointAt(editor, 1, 10));
    QVERIFY(editor.selectedBlockIds().isEmpty());
    QCOMPARE(editor.selectionAnchorBlock(), 1);
    QCOMPARE(editor.selectionAnchorPos(), 2);
    QCOMPARE(editor.selectionEndPos(), 10);
    editor.mouseRelease({});
    QVERIFY(!editor.hasUnsavedChanges());
}

void TestEditorMouse::shiftClickSelectsWholeUnit()
{
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    // A shift click extends from the caret, so the caret has to be placed first.
    editor.setCursorPosition(1, 0);
    editor.mousePress(pointAt(editor, 3, 1), true);
    editor.mouseMove(pointAt(editor, 5, 1)); // ignored until the release
    editor.mouseRelease({});
    // From the Action at index 1 to the Dialogue at index 3 are the ids 2 to 4. Id 6, which the
    // move passed over, must not appear.
    QCOMPARE(editor.selectedBlockIds(), (QList<int>{2, 3, 4}));
    QCOMPARE(editor.cursorBlock(), 3);
}

void TestEditorMouse::makeDualDialogueFromTheBlockMenu()
{
    ScriptFixture script;
    script.heading()
        .block(Character, QStringLiteral("ANNA"))
        .block(Dialogue, QStringLiteral("One."))
        .block(Character, QStringLiteral("BEN"))
        .block(Parenthetical, QStringLiteral("(dry)"))
        .block(Dialogue, QStringLiteral("Two."));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    // Both speeches in full: ANNA with ids 2 and 3, BEN with ids 4 to 6.
    editor.setSelectedBlockIds({2, 3, 4, 5, 6});
    ModalAnswer::Seen seen;
    ModalAnswer::chooseInMenu(QStringLiteral("Make Dual Dialogue"), &seen);
    // The press is on BEN's cue, inside the selection, so the block menu opens for the whole
    // selection.
    editor.mousePress(pointAt(editor, 3, 1), false, Qt::RightButton);
    QStringList entries;
    for (const auto &entry : seen.entries)
        entries << entry.text;
    QCOMPARE(entries, (QStringList{"Cut", "Copy", "Copy as Plain Text", "Create ALT",
                                   "Make Dual Dialogue", "Delete", "Cancel"}));
    // The five blocks shrink to one DualDialogue block, and an empty Action follows it so that
    // writing can go on below.
    QCOMPARE(texts(editor), (QStringList{"SceneHeading:INT. HOUSE - DAY", "DualDialogue:",
                                         "Action:"}));
    const DualDialogueData columns =
        editor.dualDialogues().value(editor.screenplayBlocks().at(1).blockId());
    // The speeches move into the columns with cue, parenthetical and dialogue kept. BEN's cue
    // still has id 4, so the blocks are moved and not created anew.
    QCOMPARE(columns.left.size(), 2);
    QCOMPARE(columns.right.size(), 3);
    QCOMPARE(columns.right.first().blockId(), 4);
    // Index 2 is the new empty Action.
    QCOMPARE(editor.cursorBlock(), 2);
}

void TestEditorMouse::dualDialogueMenuUnpacks()
{
    ScriptFixture script;
    script.heading().dual(QStringLiteral("ANNA"), 1, QStringLiteral("BEN"), 1);
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
    // Read from the fixture because the editor drops its own column data when the block is
    // unpacked.
    const DualDialogueData columns = script.dualDialogues().value(2);
    ModalAnswer::chooseInMenu(QStringLiteral("Undo|Edit Dual Dialogue"));
    editor.mousePress(pointAt(editor, 1, 0), false);
    // The heading, two blocks from the left column and two from the right: 1 + 2 + 2 = 5. The left
    // column comes first, so the right one starts at index 3. The blocks return with the ids they
    // had in the columns, and anything that refers to them by id stays valid.
    QCOMPARE(editor.screenplayBlocks().size(), 5);
    QCOMPARE(editor.screenplayBlocks().at(1).blockId(), columns.left.first().blockId());
    QCOMPARE(editor.screenplayBlocks().at(3).blockId(), columns.right.first().blockId());
    QVERIFY(editor.dualDialogues().isEmpty());
    QCOMPARE(editor.cursorBlock(), 1);
}

void TestEditorMouse::tagDragReportsWholeWord()
{
    ScriptFixture script;
    script.heading(QStringLiteral("INT. LAB - DAY"))
        .actionText(QStringLiteral("She grabs the well-worn, old coat."));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    editor.setTagMode(true);
    QSignalSpy tagged(&editor, &ScreenplayEditor::tagSelectionCompleted);
    // The drag covers just "well", 14 to 18. On release the selection grows over the hyphen and
    // stops at the comma, giving "well-worn" from 14 to 23.
    editor.mousePress(pointAt(editor, 1, 14), false);
    editor.mouseMove(pointAt(editor, 1, 18));
    editor.mouseRelease({});
    QCOMPARE(tagged.size(), 1);
    const QList<QVariant> args = tagged.first();
    QCOMPARE(args.at(0).toString(), QStringLiteral("well-worn"));
    QCOMPARE(args.at(1).toInt(), 1);
    QCOMPARE(args.at(2).toString(), QStringLiteral("INT. LAB - DAY"));
    QCOMPARE(args.at(3).toString(), QStringLiteral("1"));
    // Arguments 4 to 6 are the block's id, the start in its text and the length, here 23 - 14 = 9.
    QCOMPARE(args.at(4).toInt(), 2);
    QCOMPARE(args.at(5).toInt(), 14);
    QCOMPARE(args.at(6).toInt(), 9);
}

// On a locked script a heading carries its production number; in tag mode a
// drag over its words is the selection to tag, never the renumbering offer
// a block selection of the heading brings.
void TestEditorMouse::tagDragOverANumberedHeadingSelectsItsWords()
{
#ifndef HAVE_DOCUMENT
    QSKIP("needs the document model");
#else
    ScriptFixture script;
    script.heading(QStringLiteral("INT. OLD KITCHEN - DAY")).actionText(QStringLiteral("Pots boil."));
    // Declared before the editor and so destroyed after it, which keeps the pointer given to
    // setDocument() valid for the editor's whole life.
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    editor.setScreenplayBlocks(script.blocks());
    // The numbers are assigned while the script can still be changed, and the lock comes after
    // that.
    editor.assignProductionSceneNumbers();
    document.setScriptLocked(true);
    QCOMPARE(document.productionData()->sceneNumberTextForBlockId(1), QStringLiteral("1"));
    editor.setTagMode(true);
    QSignalSpy tagged(&editor, &ScreenplayEditor::tagSelectionCompleted);
    // From 10 to 13 is the middle of "KITCHEN". The word starts at 9 and is 7 letters long, and
    // the report below gives those values.
    editor.mousePress(pointAt(editor, 0, 10), false);
    editor.mouseMove(pointAt(editor, 0, 13));
    QVERIFY(editor.selectedBlockIds().isEmpty());
    editor.mouseRelease({});
    QCOMPARE(tagged.size(), 1);
    const QList<QVariant> args = tagged.first();
    QCOMPARE(args.at(0).toString(), QStringLiteral("KITCHEN"));
    QCOMPARE(args.at(1).toInt(), 1);
    QCOMPARE(args.at(4).toInt(), 1);
    QCOMPARE(args.at(5).toInt(), 9);
    QCOMPARE(args.at(6).toInt(), 7);

    // A drag from the heading down into the Action stays a text selection.
    editor.mousePress(pointAt(editor, 0, 5), false);
    // Outside tag mode a drag into another block turns into a block selection. Here it must stay
    // text, and its release sends a second report.
    editor.mouseMove(pointAt(editor, 1, 4));
    QVERIFY(editor.selectedBlockIds().isEmpty());
    editor.mouseRelease({});
    QCOMPARE(tagged.size(), 2);
#endif
}

void TestEditorMouse::lockedScriptRefusesChanges()
{
#ifndef HAVE_DOCUMENT
    QSKIP("needs the document model");
#else
    ScreenplayDocument document;
    document.setScriptLocked(true);
    ScreenplayEditor editor;
    // The script can still be loaded while the document is locked, since the editor learns of the
    // lock when it is given the document.
    editor.setScreenplayBlocks(sceneWithUnit().blocks());
    editor.setDocument(&document);
    QVERIFY(!editor.canModifyScreenplay());
    const QStringList before = texts(editor);

    // "now" does occur in the script, so a count of 0 means the change was refused, not that
    // nothing matched.
    QCOMPARE(editor.replaceAll(QStringLiteral("now"), QStringLiteral("then")), 0);
    editor.setTextSelection(1, 0, 1, 4);
    QVERIFY(!editor.replaceSelection(QStringLiteral("wait"), QStringLiteral("stop")));
    editor.toggleBoldSelection();
    editor.setSelectionTextColor(Qt::red);
    editor.performTextCut();
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    // Block -1 clears the text selection, so the paste is tried at the caret instead of over
    // selected text.
    editor.setTextSelection(-1, 0, -1, 0);
    editor.setCursorPosition(1, 0);
    editor.performTextPaste();
    editor.setSelectedBlockIds({2});
    editor.performCut();
    // None of the calls above may have altered, added or removed a block.
    QCOMPARE(texts(editor), before);

    // The block menu greys out what would change the script.
    editor.setSelectedBlockIds({3, 4});
    ModalAnswer::Seen seen;
    ModalAnswer::chooseInMenu(QStringLiteral("Copy"), &seen);
    editor.mousePress(pointAt(editor, 3, 1), false, Qt::RightButton);
    QHash<QString, bool> enabled;
    for (const auto &entry : seen.entries)
        enabled.insert(entry.text, entry.enabled);
    // The default of true makes a missing entry fail the check, so the entry must be present and
    // greyed out. For the two copies below, the default of false does the same job.
    QVERIFY(!enabled.value(QStringLiteral("Cut"), true));
    QVERIFY(!enabled.value(QStringLiteral("Create ALT"), true));
    QVERIFY(!enabled.value(QStringLiteral("Delete"), true));
    QVERIFY(enabled.value(QStringLiteral("Copy")));
    QVERIFY(enabled.value(QStringLiteral("Copy as Plain Text")));

    // A pending copy is dropped by the next press instead of placed.
    QVERIFY(editor.hasPendingBlockClipboard());
    QSignalSpy cancelled(&editor, &ScreenplayEditor::altInsertCancelled);
    // No menu answer is prepared here, as the press has to cancel the copy without asking where to
    // place it.
    editor.mousePress(pointAt(editor, 1, 1), false);
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(!editor.hasPendingBlockClipboard());
    QCOMPARE(texts(editor), before);
    QVERIFY(!editor.hasUnsavedChanges());
#endif
}

// The moc output included below belongs to the Q_OBJECT class in this source, and through it
// QtTest finds the private slots to run.
QUILLANE_TEST_MAIN(TestEditorMouse)
#include "tst_editormouse.moc"
