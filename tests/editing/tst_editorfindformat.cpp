/*
 * Checks searching, replacing and character formatting in the editor. Scripts are built with a
 * fixture or the one-block helper, and formatting is compared as the text under each run plus
 * short flags, so a run that is off by one shows up as wrong words. Find moves the caret and
 * selection without changing the document, while replace and formatting edits go through undo
 * snapshots. With no selection, the style commands set a pending typing style instead of editing,
 * and several tests check that the two paths stay apart.
 */
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include "model/screenplayeditor.h"
#include "model/textunits.h"

#include <QKeyEvent>
#include <QSignalSpy>

namespace {

// A point size of 0 means that the run sets no size of its own.
TextFormatRange run(int start, int length, bool bold, int pointSize = 0)
{
    TextFormatRange r;
    r.start = start;
    r.length = length;
    r.bold = bold;
    r.pointSize = pointSize;
    return r;
}

// The texts the runs cover, with their flags, to compare readably.
QStringList covered(const ScreenplayBlock &block)
{
    QStringList list;
    for (const TextFormatRange &r : block.formatRanges()) {
        // Flags have a fixed order: B, I, U, the size, c for a text colour, h for a highlight.
        // Bold text at size 14 reads "beta:B14". Colours show only as present, not which one.
        QString flags;
        if (r.bold)
            flags += QLatin1Char('B');
        if (r.italic)
            flags += QLatin1Char('I');
        if (r.underline)
            flags += QLatin1Char('U');
        if (r.pointSize > 0)
            flags += QString::number(r.pointSize);
        if (r.textColor.isValid())
            flags += QLatin1Char('c');
        if (r.highlightColor.isValid())
            flags += QLatin1Char('h');
        list << block.text().mid(r.start, r.length) + QLatin1Char(':') + flags;
    }
    return list;
}

// Replaces the script with a single block. The runs are set directly, without an editing command,
// so they can be split or half cover a word as a test needs. Positions in them must fit the text.
void loadOne(ScreenplayEditor &editor, ScreenplayBlockType type, const QString &text,
             const QList<TextFormatRange> &runs = {})
{
    ScriptFixture script;
    script.block(type, text);
    QList<ScreenplayBlock> blocks = script.blocks();
    blocks[0].formatRanges() = runs;
    editor.setScreenplayBlocks(blocks);
}

} // namespace

class TestEditorFindFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findNextWalksAndWraps();
    void findPreviousStartsBeforeTheCaret();
    void replaceSelectionIgnoresCase();
    void replaceAllWholeWords();
    void replaceAllMovesRuns();
    void replaceAllSkipsDualDialogueColumns();
    void replaceAllKeepsTheCaretOnWholeCharacters();
    void toggles_data();
    void toggles();
    void pendingStyleWithoutSelection();
    void pointSizeOverSelection();
    void colorsAcrossBlocksAndBlockSelection();
    void removeAllEditorialColors();
};

void TestEditorFindFormat::findNextWalksAndWraps()
{
    ScriptFixture script;
    script.actionText(QStringLiteral("abab")).actionText(QStringLiteral("x AB"));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    editor.setCursorPosition(0, 0);
    // The values are block, start and end. The search goes on from the caret, which a hit leaves
    // at its end, so the second "ab" at 2 is found next. "AB" matches despite its case, and the
    // fourth search wraps to the first hit.
    const QList<QList<int>> expected{{0, 0, 2}, {0, 2, 4}, {1, 2, 4}, {0, 0, 2}};
    for (const QList<int> &hit : expected) {
        QVERIFY(editor.findNext(QStringLiteral("ab")));
        QCOMPARE(editor.selectionAnchorBlock(), hit[0]);
        QCOMPARE(editor.selectionAnchorPos(), hit[1]);
        QCOMPARE(editor.selectionEndPos(), hit[2]);
        QCOMPARE(editor.cursorBlock(), hit[0]);
        QCOMPARE(editor.cursorPos(), hit[2]);
    }
    // An empty search text finds nothing, instead of matching at the caret.
    QVERIFY(!editor.findNext(QString()));
    QVERIFY(!editor.findNext(QStringLiteral("zz")));
    QVERIFY(!editor.hasUnsavedChanges());
}

void TestEditorFindFormat::findPreviousStartsBeforeTheCaret()
{
    ScriptFixture script;
    script.actionText(QStringLiteral("door one")).actionText(QStringLiteral("door two"));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks());
    // The caret sits right where "door two" begins. That match is not before the caret, so the hit
    // is in the first block.
    editor.setCursorPosition(1, 0);
    QVERIFY(editor.findPrevious(QStringLiteral("DOOR")));
    QCOMPARE(editor.cursorBlock(), 0);
    // Searching backwards leaves the caret at the start of the match, the reverse of findNext. At
    // the end, a repeated search would find the same match again.
    QCOMPARE(editor.cursorPos(), 0);
    QCOMPARE(editor.selectionEndPos(), 4);
    // From the start of the script it wraps to the last match.
    QVERIFY(editor.findPrevious(QStringLiteral("door")));
    QCOMPARE(editor.cursorBlock(), 1);
    QCOMPARE(editor.cursorPos(), 0);
}

void TestEditorFindFormat::replaceSelectionIgnoresCase()
{
    ScreenplayEditor editor;
    loadOne(editor, Action, QStringLiteral("The DOOR opens."), {run(4, 4, true)});
    // There is no selection yet, so nothing is replaced even though the word occurs in the text.
    QVERIFY(!editor.replaceSelection(QStringLiteral("door"), QStringLiteral("gate")));
    editor.setTextSelection(0, 4, 0, 8);
    // The selected text has to equal the search text as a whole; "DOOR" is only a part of "doors".
    QVERIFY(!editor.replaceSelection(QStringLiteral("doors"), QStringLiteral("gate")));
    QVERIFY(editor.replaceSelection(QStringLiteral("door"), QStringLiteral("big gate")));
    const ScreenplayBlock &block = editor.screenplayBlocks().first();
    QCOMPARE(block.text(), QStringLiteral("The big gate opens."));
    // The bold run grows with its word from 4 to 8 units. The new text stays selected, from 4 to
    // 12, with the caret at its end.
    QCOMPARE(covered(block), QStringList{QStringLiteral("big gate:B")});
    QCOMPARE(editor.selectionAnchorPos(), 4);
    QCOMPARE(editor.selectionEndPos(), 12);
    QCOMPARE(editor.cursorPos(), 12);
    QVERIFY(editor.hasUnsavedChanges());
}

void TestEditorFindFormat::replaceAllWholeWords()
{
    ScreenplayEditor editor;
    loadOne(editor, Action, QStringLiteral("cat catalog Cat CAT bobcat cat_1"));
    // The four are "cat", "Cat", "CAT" and the one in "cat_1": an underscore ends a word here,
    // unlike in a regular expression's word boundary. The replacement takes over the case of what
    // it replaces, giving "dog", "Dog" and "DOG".
    QCOMPARE(editor.replaceAll(QStringLiteral("cat"), QStringLiteral("dog")), 4);
    QCOMPARE(editor.screenplayBlocks().first().text(),
             QStringLiteral("dog catalog Dog DOG bobcat dog_1"));
    QCOMPARE(editor.replaceAll(QString(), QStringLiteral("x")), 0);
    // A new editor is needed because the first one already has unsaved changes.
    ScreenplayEditor untouched;
    loadOne(untouched, Action, QStringLiteral("bird"));
    QCOMPARE(untouched.replaceAll(QStringLiteral("cat"), QStringLiteral("dog")), 0);
    QVERIFY(untouched.hasUnsavedChanges()); // one snapshot even so
}

void TestEditorFindFormat::replaceAllMovesRuns()
{
    // "a cat sat" with "sat" bold: growing "cat" must keep bold on "sat".
    ScreenplayEditor editor;
    // "sat" is at 6 and "tiger" is two units longer than "cat", so the run has to move to 8. Left
    // at 6 it would cover the "r", the space and the "s".
    loadOne(editor, Action, QStringLiteral("a cat sat"), {run(6, 3, true)});
    QCOMPARE(editor.replaceAll(QStringLiteral("cat"), QStringLiteral("tiger")), 1);
    QCOMPARE(covered(editor.screenplayBlocks().first()), QStringList{QStringLiteral("sat:B")});
}

void TestEditorFindFormat::replaceAllSkipsDualDialogueColumns()
{
    ScriptFixture script;
    // "CAT" stands only in a cue of the left column. Replace and find must agree in passing over
    // it, or find would stop at a match that replace leaves alone.
    script.dual(QStringLiteral("CAT"), 1, QStringLiteral("BEN"), 1).actionText(
        QStringLiteral("no match"));
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
    QCOMPARE(editor.replaceAll(QStringLiteral("cat"), QStringLiteral("dog")), 0);
    QVERIFY(!editor.findNext(QStringLiteral("cat")));
    QCOMPARE(editor.dualDialogues().begin()->left.first().text(), QStringLiteral("CAT"));
}

// A replacement of another length before the caret shifts the text under
// it: the caret and the selection, which stay put, must not end up between
// the two halves of an emoji, where typing or Backspace would split it.
void TestEditorFindFormat::replaceAllKeepsTheCaretOnWholeCharacters()
{
    ScreenplayEditor editor;
    loadOne(editor, Action, QStringLiteral("a cat \U0001F600b"));
    // The emoji takes 6 to 7 and the "b" is at 8. "lion" is one unit longer than "cat", so
    // afterwards the emoji takes 7 to 8 and the old position 8 falls between its halves.
    editor.setCursorPosition(0, 8);      // after the emoji
    editor.setTextSelection(0, 8, 0, 9); // the "b"
    QCOMPARE(editor.replaceAll(QStringLiteral("cat"), QStringLiteral("lion")), 1);
    const QString text = editor.screenplayBlocks().first().text();
    QCOMPARE(text, QStringLiteral("a lion \U0001F600b"));
    // A position that snapping leaves unchanged is on a character boundary, so this holds wherever
    // the caret was moved to.
    QCOMPARE(TextUnits::snapped(text, editor.cursorPos()), editor.cursorPos());
    QCOMPARE(TextUnits::snapped(text, editor.selectionAnchorPos()), editor.selectionAnchorPos());
    QCOMPARE(TextUnits::snapped(text, editor.selectionEndPos()), editor.selectionEndPos());
    // With the selection gone, Backspace acts on the character before the caret, which is the case
    // that could split the emoji.
    editor.clearTextSelection();
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    editor.keyPress(&backspace);
    QVERIFY(!TextUnits::hasLoneSurrogate(editor.screenplayBlocks().first().text()));
}

// In the shared text "alpha" is 0 to 5, "beta" 6 to 10 and "gamma" 11 to 16. The rows cover
// setting, clearing, joining and splitting runs.
void TestEditorFindFormat::toggles_data()
{
    QTest::addColumn<QList<TextFormatRange>>("runs");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("which"); // 0 bold, 1 italic, 2 underline
    QTest::addColumn<QStringList>("expected");
    // "alpha beta gamma"
    QTest::newRow("half-bold word becomes bold") << QList<TextFormatRange>{run(6, 2, true)} << 6
                                                 << 10 << 0 << QStringList{"beta:B"};
    // The selection runs backwards, from 10 to 6, and must act like a forward one. A run left
    // without any style is removed.
    QTest::newRow("all-bold word becomes plain") << QList<TextFormatRange>{run(6, 4, true)} << 10
                                                 << 6 << 0 << QStringList{};
    // The new run touches one with the same style, so 0+6 and 6+4 become a single run of 10.
    QTest::newRow("joins an equal neighbour") << QList<TextFormatRange>{run(0, 6, true)} << 6
                                              << 10 << 0 << QStringList{"alpha beta:B"};
    QTest::newRow("italic keeps a size run")
        << QList<TextFormatRange>{run(11, 5, false, 14)} << 0 << 5 << 1
        << QStringList{"alpha:I", "gamma:14"};
    // Underlining 2 to 4 splits the bold run into three parts, and bold is kept in the middle one.
    QTest::newRow("underline part of a bold run") << QList<TextFormatRange>{run(0, 10, true)}
                                                  << 2 << 4 << 2
                                                  << QStringList{"al:B", "ph:BU", "a beta:B"};
}

void TestEditorFindFormat::toggles()
{
    QFETCH(QList<TextFormatRange>, runs);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, which);
    QFETCH(QStringList, expected);
    ScreenplayEditor editor;
    loadOne(editor, Action, QStringLiteral("alpha beta gamma"), runs);
    editor.setCursorPosition(0, to);
    editor.setTextSelection(0, from, 0, to);
    QSignalSpy boldState(&editor, &ScreenplayEditor::boldStateChanged);
    QSignalSpy repaint(&editor, &ScreenplayEditor::repaintRequested);
    if (which == 0)
        editor.toggleBoldSelection();
    else if (which == 1)
        editor.toggleItalicSelection();
    else
        editor.toggleUnderlineSelection();
    QCOMPARE(covered(editor.screenplayBlocks().first()), expected);
    // With a selection only the runs change. The typing style stays off and its signal is silent,
    // or the text typed next would turn bold too.
    QCOMPARE(boldState.size(), 0);
    QVERIFY(repaint.size() > 0);
    QVERIFY(!editor.pendingBold());
    QVERIFY(editor.hasUnsavedChanges());

    // The snapshot holds the runs from before the change.
    editor.performUndo();
    // Undo must return the very same runs, including a half-bold word, not a tidied form of them.
    QCOMPARE(editor.screenplayBlocks().first().formatRanges(), runs);
    editor.performRedo();
    QCOMPARE(covered(editor.screenplayBlocks().first()), expected);
}

// Without a selection the toggles switch the style for text typed next. The signal carries the new
// state, and neither runs nor the unsaved flag change.
void TestEditorFindFormat::pendingStyleWithoutSelection()
{
    ScreenplayEditor editor;
    loadOne(editor, Action, QStringLiteral("alpha"));
    QSignalSpy boldState(&editor, &ScreenplayEditor::boldStateChanged);
    QSignalSpy underlineState(&editor, &ScreenplayEditor::underlineStateChanged);
    editor.toggleBoldSelection();
    QCOMPARE(boldState.size(), 1);
    QCOMPARE(boldState.last().first().toBool(), true);
    editor.toggleBoldSelection();
    QCOMPARE(boldState.last().first().toBool(), false);
    editor.toggleUnderlineSelection();
    QCOMPARE(underlineState.last().first().toBool(), true);
    QVERIFY(editor.pendingUnderline());

    editor.setSelectionPointSize(14);
    QCOMPARE(editor.pendingPointSize(), 14);
    // Choosing the pending size again switches it off, back to 0.
    editor.setSelectionPointSize(14);
    QCOMPARE(editor.pendingPointSize(), 0);
    editor.setSelectionPointSize(18);
    // Choosing 12 also ends at 0 although 18 was pending, so it is not stored as a size of its
    // own.
    editor.setSelectionPointSize(12);
    QCOMPARE(editor.pendingPointSize(), 0);
    QVERIFY(editor.screenplayBlocks().first().formatRanges().isEmpty());
    QVERIFY(!editor.hasUnsavedChanges());

    // A selection over two blocks changes neither text nor typing style.
    ScriptFixture two;
    two.actionText(QStringLiteral("one")).actionText(QStringLiteral("two"));
    editor.setScreenplayBlocks(two.blocks());
    // Italic is refused over two blocks, and the pending style must not be switched instead.
    // Colours differ: they do apply across blocks.
    editor.setTextSelection(0, 1, 1, 2);
    editor.toggleItalicSelection();
    QVERIFY(!editor.pendingItalic());
    QVERIFY(editor.screenplayBlocks().at(0).formatRanges().isEmpty());
}

void TestEditorFindFormat::pointSizeOverSelection()
{
    ScreenplayEditor editor;
    loadOne(editor, Action, QStringLiteral("alpha beta"), {run(0, 10, true)});
    editor.setTextSelection(0, 6, 0, 10);
    editor.setSelectionPointSize(14);
    // The bold run is split at 6, and the size is added to the second part without losing bold.
    QCOMPARE(covered(editor.screenplayBlocks().first()),
             (QStringList{"alpha :B", "beta:B14"}));
    editor.performUndo();
    QCOMPARE(covered(editor.screenplayBlocks().first()), QStringList{"alpha beta:B"});
}

void TestEditorFindFormat::colorsAcrossBlocksAndBlockSelection()
{
    ScriptFixture script;
    script.actionText(QStringLiteral("first part")).actionText(QStringLiteral("second part"));
    script.heading(QStringLiteral("INT. ROOM - DAY"));
    QList<ScreenplayBlock> blocks = script.blocks();
    blocks[0].formatRanges() = {run(6, 4, true)};
    ScreenplayEditor editor;
    editor.setScreenplayBlocks(blocks);
    // The selection runs from "part" in the first block to the end of "second" in the next, so it
    // covers the tail of one block and the head of the other. The bold run in the first gains the
    // colour and keeps its style.
    editor.setTextSelection(0, 6, 1, 6);
    editor.setSelectionTextColor(Qt::red);
    QCOMPARE(covered(editor.screenplayBlocks().at(0)), QStringList{"part:Bc"});
    QCOMPARE(covered(editor.screenplayBlocks().at(1)), QStringList{"second:c"});
    // An invalid colour removes only the colour.
    editor.setTextSelection(0, 0, 0, 10);
    editor.setSelectionTextColor(QColor());
    QCOMPARE(covered(editor.screenplayBlocks().at(0)), QStringList{"part:B"});
    // A block selection colours whole blocks, headings included.
    editor.setSelectedBlockIds({3});
    editor.setSelectionHighlightColor(Qt::yellow);
    QCOMPARE(covered(editor.screenplayBlocks().at(2)), QStringList{"INT. ROOM - DAY:h"});
}

void TestEditorFindFormat::removeAllEditorialColors()
{
    ScreenplayEditor editor;
    loadOne(editor, Action, QStringLiteral("alpha beta"), {run(0, 5, true)});
    editor.removeAllEditorialColors();
    // With no colours in the script the command does nothing, so it leaves the document unchanged;
    // the bold run does not count as a colour.
    QVERIFY(!editor.hasUnsavedChanges());
    // The run has both a size and a highlight. Clearing the colour must keep the run for its size,
    // which is why "beta:14" is expected and not an empty place.
    TextFormatRange coloured = run(6, 4, false, 14);
    coloured.highlightColor = Qt::yellow;
    loadOne(editor, Action, QStringLiteral("alpha beta"), {run(0, 5, true), coloured});
    QVERIFY(editor.hasEditorialColors());
    editor.removeAllEditorialColors();
    QVERIFY(!editor.hasEditorialColors());
    QCOMPARE(covered(editor.screenplayBlocks().first()), (QStringList{"alpha:B", "beta:14"}));
}

QUILLANE_TEST_MAIN(TestEditorFindFormat)
#include "tst_editorfindformat.moc"
