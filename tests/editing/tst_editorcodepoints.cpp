/*
 * Runs editor commands on short lines holding two-unit characters and checks that none of them is
 * cut in half. A data table gives the block text, bold runs, caret, selection and command of a
 * case, and one test function replays a row on a fresh editor. It compares text, caret and runs
 * with the row, then checks the boundaries of the resulting state whatever the row expected. A
 * second test calls the position helpers directly on one small string. Positions are UTF-16 units
 * counted after expansion, so "a@b" is 4 long and 2 lies inside the emoji.
 */
#include "support/testmain.h"

#include "editortesthelpers.h"
#include "model/textunits.h"

#include <QClipboard>

using namespace EditorTest;

namespace {

// "@" stands for an emoji and "#" for a CJK letter outside the Basic
// Multilingual Plane: two UTF-16 units each.
QString expand(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('@'), QString::fromUcs4(U"\U0001F600", 1));
    result.replace(QLatin1Char('#'), QString::fromUcs4(U"\U00020000", 1));
    return result;
}

// Writes runs in the notation of the table, so a bold emoji after one letter gives "1+2". A block
// without runs gives an empty string, which is what rows expecting no runs hold.
QString runsOf(const ScreenplayBlock &block)
{
    QStringList runs;
    for (const TextFormatRange &run : block.formatRanges())
        runs.append(QStringLiteral("%1+%2").arg(run.start).arg(run.length));
    return runs.join(QLatin1Char(','));
}

// Snapping moves a position only when it is inside a pair or outside the text, so this is also
// true for a caret past the end: in "a@b" both 2 and 99 count.
bool splitsPair(const QString &text, int pos)
{
    return TextUnits::snapped(text, pos) != pos;
}

} // namespace

// Characters outside the Basic Multilingual Plane are edited whole: no
// command leaves half of one in the text, puts the caret or a selection end
// between its halves, or starts or ends a formatting run there.
class TestEditorCodePoints : public QObject
{
    Q_OBJECT

private slots:
    void commandsStepOverWholeCharacters_data();
    void commandsStepOverWholeCharacters();
    void textUnits();
};

void TestEditorCodePoints::commandsStepOverWholeCharacters_data()
{
    QTest::addColumn<QString>("block");   // "Type:text", expanded
    QTest::addColumn<QString>("runs");    // bold runs "start+length,..." before
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selFrom");     // text selection in the block, -1 none
    QTest::addColumn<int>("selTo");
    QTest::addColumn<QString>("command"); // keys, or a command name
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret"); // -1: not checked
    QTest::addColumn<QString>("expectedRuns");

    QTest::newRow("backspace after emoji") << "Action:a@" << "" << 3 << -1 << -1 << "{BS}" << "a" << 1 << "";
    QTest::newRow("backspace after cjk") << "Action:#x" << "" << 2 << -1 << -1 << "{BS}" << "x" << 0 << "";
    QTest::newRow("backspace in heading") << "SceneHeading:INT. @" << "" << 7 << -1 << -1 << "{BS}" << "INT. " << 5 << "";
    // The run covers just the emoji, so it must vanish with it; a leftover "1+1" or "1+0" would
    // fail.
    QTest::newRow("backspace shortens run whole") << "Action:a@" << "1+2" << 3 << -1 << -1 << "{BS}" << "a" << 1 << "";
    QTest::newRow("delete before emoji") << "Action:a@b" << "0+4" << 1 << -1 << -1 << "{Del}" << "ab" << 1 << "0+2";
    QTest::newRow("left over emoji") << "Action:a@b" << "" << 3 << -1 << -1 << "{Left}" << "a@b" << 1 << "";
    QTest::newRow("right over emoji") << "Action:a@b" << "" << 1 << -1 << -1 << "{Right}" << "a@b" << 3 << "";
    QTest::newRow("left twice") << "Action:@@" << "" << 4 << -1 << -1 << "{Left}{Left}" << "@@" << 0 << "";
    // The text has 3 units. One unit back from the end is 2, inside the emoji, so the caret has to
    // stop at 1.
    QTest::newRow("parenthetical end") << "Parenthetical:(@" << "" << 1 << -1 << -1 << "{End}" << "(@" << 1 << "";
    // Typing makes "a@b" with the caret at 3, Left goes back over the emoji to 1, and Backspace
    // then removes the "a".
    QTest::newRow("typed emoji") << "Dialogue:ab" << "" << 1 << -1 << -1 << "@{Left}{BS}" << "@b" << 0 << "";
    QTest::newRow("caret placed inside") << "Action:a@" << "" << 0 << -1 << -1 << "caret 2" << "a@" << 1 << "";
    // Ninety emoji make 180 units. The column reached by Up and Down is left open; what counts is
    // that no move lands inside a pair.
    QTest::newRow("vertical moves") << "Action:" + QString(90, QLatin1Char('@')) << "" << 0 << -1 << -1
                                    << "{Down}{Right}{Up}{Down}{End}{Up}" << QString(90, QLatin1Char('@')) << -1 << "";
    QTest::newRow("selection ends") << "Action:a@b" << "" << 0 << 2 << 4 << "none" << "a@b" << 0 << "";
    // The selection end 2 is inside the emoji and moves back to 1, so only the "a" turns bold. In
    // the next row the start moves back instead, which takes the emoji in whole.
    QTest::newRow("bold over half") << "Action:a@b" << "" << 0 << 0 << 2 << "bold" << "a@b" << 0 << "0+1";
    QTest::newRow("bold from inside") << "Action:a@" << "" << 0 << 2 << 3 << "bold" << "a@" << 0 << "1+2";
    QTest::newRow("delete selection") << "Action:a@b" << "" << 4 << 2 << 4 << "deleteSelection" << "a" << 1 << "";
    QTest::newRow("typing over selection") << "Action:a@b" << "" << 4 << 2 << 4 << "x" << "ax" << 2 << "";
    QTest::newRow("cut") << "Action:a@b" << "" << 2 << 0 << 2 << "cut" << "@b" << 0 << "";
    // The units are x 0, the CJK letter 1 to 2, y 3 and the space 4. The selection must grow from
    // 1 to 4, which works only if the pair is read as one letter.
    QTest::newRow("tag word over cjk") << "Action:x#y z" << "" << 0 << 0 << 1 << "tagWords" << "x#y z" << 0 << "";
    // The "i" follows a letter, so it is not a word of its own and stays lower case when the space
    // is typed.
    QTest::newRow("lone i after cjk letter") << "Action:#i" << "" << 3 << -1 << -1 << " " << "#i " << 4 << "";
}

void TestEditorCodePoints::commandsStepOverWholeCharacters()
{
    QFETCH(QString, block);
    QFETCH(QString, runs);
    QFETCH(int, caret);
    QFETCH(int, selFrom);
    QFETCH(int, selTo);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    QFETCH(QString, expectedRuns);

    ScreenplayEditor editor;
    load(editor, {expand(block)}, 0, caret);
    if (!runs.isEmpty()) {
        ScreenplayBlock formatted = editor.screenplayBlocks().first();
        for (const QString &run : runs.split(QLatin1Char(','))) {
            TextFormatRange range;
            range.start = run.section(QLatin1Char('+'), 0, 0).toInt();
            range.length = run.section(QLatin1Char('+'), 1, 1).toInt();
            range.bold = true;
            formatted.formatRanges().append(range);
        }
        // Loading the blocks again replaces the ones the caret was set in, so the caret is set
        // once more afterwards.
        editor.setScreenplayBlocks({formatted});
        editor.setCursorPosition(0, caret);
    }
    if (selFrom >= 0)
        editor.setTextSelection(0, selFrom, 0, selTo);

    // Named commands are matched before the key strings; anything not matched, such as "x" or a
    // single space, is sent as keys.
    if (command == "bold") {
        editor.toggleBoldSelection();
    } else if (command == "deleteSelection") {
        editor.deleteSelectedText();
    } else if (command == "cut") {
        editor.performTextCut();
        // The clipboard text and the selection end below are fixed values that fit the single row
        // using each command. A second "cut" or "tagWords" row would need its own column.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a"));
    } else if (command == "tagWords") {
        editor.normalizeTagSelectionToWordBoundaries();
        QCOMPARE(editor.selectionEndPos(), 4);
    } else if (command.startsWith("caret ")) {
        editor.setCursorPosition(0, command.mid(6).toInt());
    } else if (command.startsWith(QLatin1Char('@'))) {
        // One key event brings the whole character, as a keyboard does.
        press(editor, Qt::Key_unknown, Qt::NoModifier, expand("@"));
        keys(editor, command.mid(1));
    } else if (command != "none") {
        keys(editor, command);
    }

    const ScreenplayBlock &result = editor.screenplayBlocks().first();
    QCOMPARE(result.text(), expand(expected));
    if (expectedCaret >= 0)
        QCOMPARE(editor.cursorPos(), expectedCaret);
    QCOMPARE(runsOf(result), expectedRuns);

    // These checks hold for any row, so a new row gets them without stating anything.
    for (const ScreenplayBlock &b : editor.screenplayBlocks()) {
        QVERIFY(!TextUnits::hasLoneSurrogate(b.text()));
        for (const TextFormatRange &run : b.formatRanges()) {
            QVERIFY(run.start >= 0 && run.start + run.length <= b.text().size());
            QVERIFY(!splitsPair(b.text(), run.start));
            QVERIFY(!splitsPair(b.text(), run.start + run.length));
        }
    }
    const QString &caretText = editor.screenplayBlocks().at(editor.cursorBlock()).text();
    // The message prints the caret, since rows with an expected caret of -1 show it nowhere else.
    QVERIFY2(!splitsPair(caretText, editor.cursorPos()), qPrintable(QString::number(editor.cursorPos())));
    // A negative anchor block means there is no selection, and it must not be used as an index.
    if (editor.selectionAnchorBlock() >= 0) {
        QVERIFY(!splitsPair(editor.screenplayBlocks().at(editor.selectionAnchorBlock()).text(),
                            editor.selectionAnchorPos()));
        QVERIFY(!splitsPair(editor.screenplayBlocks().at(editor.selectionEndBlock()).text(),
                            editor.selectionEndPos()));
    }
}

void TestEditorCodePoints::textUnits()
{
    // The "a" is at 0, the emoji at 1 to 2, the "b" at 3, and 4 is the end of the text.
    const QString text = expand("a@b");
    QCOMPARE(TextUnits::previousPosition(text, 3), 1);
    QCOMPARE(TextUnits::previousPosition(text, 2), 0); // from inside: off the pair first
    QCOMPARE(TextUnits::nextPosition(text, 1), 3);
    QCOMPARE(TextUnits::nextPosition(text, 4), 4);
    QCOMPARE(TextUnits::snapped(text, 2), 1);
    QCOMPARE(TextUnits::snapped(text, 99), 4);
    QCOMPARE(TextUnits::snapped(text, -3), 0);
    QCOMPARE(TextUnits::codePointBefore(text, 3), char32_t(0x1F600));
    QCOMPARE(TextUnits::codePointAt(text, 1), char32_t(0x1F600));
    QCOMPARE(TextUnits::codePointAt(text, 4), char32_t(0));
    QVERIFY(!TextUnits::hasLoneSurrogate(text));
    // Cutting at 2 leaves a first half at the end of one piece and a second half at the start of
    // the other; both kinds must be found.
    QVERIFY(TextUnits::hasLoneSurrogate(text.left(2)));
    QVERIFY(TextUnits::hasLoneSurrogate(text.mid(2)));
    // A "\r\n" pair becomes one break rather than two, and a single "\r" counts as a break too.
    QCOMPARE(TextUnits::normalizeLineBreaks("a\r\nb\rc\n"), QStringLiteral("a\nb\nc\n"));
}

QUILLANE_TEST_MAIN(TestEditorCodePoints)
#include "tst_editorcodepoints.moc"
