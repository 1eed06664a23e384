/*
 * Exercises ScreenplayLayout, which turns a block's text into positioned lines, against numbers
 * worked out from the column widths and the font's own advance. Almost every case starts from a
 * layout set to 96 DPI, renders a short block and reads the result: paragraphs sit in `layouts`,
 * visual lines in `lines`, and each line points back to its paragraph by index. Qt Test runs a
 * slot with a matching `_data` slot once per row, so each row gets a fresh layout and no state
 * passes between cases. The cursor cases run the other way, from a text position or an x back to a
 * line.
 */
#include "support/testmain.h"

#include "model/screenplaylayout.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {

// At 96 DPI a 12 point font is 16 pixels high and an inch is 96 pixels, and the literal pixel
// values in the tests rely on both.
ScreenplayLayout layoutAt96()
{
    ScreenplayLayout layout;
    layout.setLogicalDpi(96, 96);
    return layout;
}

// Follows a rendered line back to its characters: layoutIndex picks the paragraph and lineIndex
// the line inside that paragraph's QTextLayout. The text offsets are relative to the paragraph,
// not to the block, so they must be applied to the layout's own text.
QString lineText(const ScreenplayLayout::RenderedBlock &rendered, int index)
{
    const ScreenplayLayout::RenderedLine &line = rendered.lines.at(index);
    const QTextLayout &layout = *rendered.layouts.at(line.layoutIndex).layout;
    const QTextLine textLine = layout.lineAt(line.lineIndex);
    return layout.text().mid(textLine.textStart(), textLine.textLength());
}

// Characters that fit one line of a column, from the font's own advance.
int charactersPerLine(const ScreenplayLayout &layout, const WritingFormat::Block &format)
{
    const double advance = QFontMetricsF(layout.scaledFont()).horizontalAdvance(QLatin1Char('x'));
    // The cast truncates, so the small addend keeps an exact fit from dropping a character. A 3.5
    // inch column at 96 DPI is 336 pixels; at an advance of 9.6 that is 35 characters, and a
    // quotient of 34.9999 would otherwise count as 34.
    return int((format.width * layout.dpiX() + 1e-6) / advance);
}

const QChar kEmDash(0x2014);

} // namespace

class TestScreenplayLayout : public QObject
{
    Q_OBJECT

private slots:
    void pageGeometry();
    void geometryFollowsDpi();
    void blockFormatByType_data();
    void blockFormatByType();
    void blockSpacing();
    void wrapPointsOfEveryColumn_data();
    void wrapPointsOfEveryColumn();
    void actionLineHoldsSixtyCharacters();
    void sameLinesAtAnyDpi();
    void emDashRule_data();
    void emDashRule();
    void emptyBlockIsOneLine();
    void paragraphsSplitOnNewline();
    void runsClippedPerParagraph();
    void runCharacterFormats();
    void explicitFormatIgnoresRuns();
    void locateCursor_data();
    void locateCursor();
    void locateCursorWithoutLines();
    void cursorForX();
};

void TestScreenplayLayout::pageGeometry()
{
    // The page is given in inches and scaled by the DPI: 8.5 * 96 = 816 wide, 11 * 96 = 1056 high,
    // and 0.5 * 96 = 48 between pages. The two one inch margins leave 9 * 96 = 864 printable,
    // which is why the editor rectangle starts at y 96.
    const ScreenplayLayout layout = layoutAt96();
    QCOMPARE(layout.pageWidth(), 816.0);
    QCOMPARE(layout.pageHeight(), 1056.0);
    QCOMPARE(layout.printableHeight(), 864.0);
    QCOMPARE(layout.pageGap(), 48.0);
    QCOMPARE(layout.editorRect(), QRectF(0, 96, 816, 864));
}

void TestScreenplayLayout::geometryFollowsDpi()
{
    ScreenplayLayout layout;
    // Different values on the two axes show up any mix-up between them: widths must use 72 (8.5 *
    // 72 = 612) and heights 144. With equal values a swapped axis would pass unnoticed.
    layout.setLogicalDpi(72, 144);
    QCOMPARE(layout.pageWidth(), 612.0);
    QCOMPARE(layout.printableHeight(), 9 * 144.0);
    // A block's rectangle has its left edge and width from the format, here 266.4 and 273.6
    // pixels, while its top and height stay 0 because nothing has been laid out yet.
    QCOMPARE(layout.blockRect(ScreenplayBlock(1, Character)), QRectF(3.7 * 72, 0, 3.8 * 72, 0));
}

void TestScreenplayLayout::blockFormatByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("formatIndex");
    QTest::newRow("scene heading") << int(SceneHeading) << 1;
    QTest::newRow("action") << int(Action) << 0;
    QTest::newRow("character") << int(Character) << 2;
    QTest::newRow("dialogue") << int(Dialogue) << 3;
    QTest::newRow("parenthetical") << int(Parenthetical) << 4;
    QTest::newRow("transition") << int(Transition) << 5;
    // Dual dialogue has no single column of its own here and falls back to entry 0, as does a
    // value that is no block type. The lookup must therefore never index the table with the raw
    // type.
    QTest::newRow("dual dialogue") << int(DualDialogue) << 0;
    QTest::newRow("out of range") << 42 << 0;
}

void TestScreenplayLayout::blockFormatByType()
{
    QFETCH(int, type);
    QFETCH(int, formatIndex);
    const ScreenplayLayout layout = layoutAt96();
    const ScreenplayBlock block(1, static_cast<ScreenplayBlockType>(type));
    // Compares addresses, not values: blockFormat must hand back the very entry of the layout's
    // table, not a copy or an equal looking one.
    QCOMPARE(&layout.blockFormat(block), &layout.blocks()[size_t(formatIndex)]);
}

void TestScreenplayLayout::blockSpacing()
{
    const ScreenplayLayout layout = layoutAt96();
    const double ls = QFontMetricsF(layout.scaledFont()).lineSpacing();
    QCOMPARE(layout.blockSpacing(ScreenplayBlock(1, Dialogue)), 0.0);
    QCOMPARE(layout.blockSpacing(ScreenplayBlock(1, Parenthetical)), 0.0);
    // The gap is spaceBefore times the line spacing, less 4 pixels: a line spacing of 20 gives 26
    // before a scene heading and 16 before action. Formats with no space before give 0, so the 4
    // must not be taken off there and turn the gap negative.
    QCOMPARE(layout.blockSpacing(ScreenplayBlock(1, SceneHeading)), 1.5 * ls - 4.0);
    QCOMPARE(layout.blockSpacing(ScreenplayBlock(1, Action)), ls - 4.0);
}

void TestScreenplayLayout::wrapPointsOfEveryColumn_data()
{
    QTest::addColumn<int>("formatIndex");
    for (int i = 0; i < WritingFormat::FormatCount; ++i)
        QTest::newRow(qPrintable(QStringLiteral("format %1").arg(i))) << i;
}

// n characters of the column fit one line; n + 1 wrap, with or without a
// word boundary to break at.
void TestScreenplayLayout::wrapPointsOfEveryColumn()
{
    QFETCH(int, formatIndex);
    const ScreenplayLayout layout = layoutAt96();
    const WritingFormat::Block &format = layout.blocks()[size_t(formatIndex)];
    const int n = charactersPerLine(layout, format);
    // Guards the subtraction below: n - 4 has to leave a first word long enough to fill the line.
    QVERIFY(n > 10);

    const ScreenplayBlock fits(1, Action, QString(n, QLatin1Char('x')));
    QCOMPARE(layout.renderBlock(fits, format).lines.size(), 1);

    const ScreenplayBlock overflows(1, Action, QString(n + 1, QLatin1Char('x')));
    const auto rendered = layout.renderBlock(overflows, format);
    QCOMPARE(rendered.lines.size(), 2);
    // With no blank to break at, the word itself is cut after exactly n characters and one is left
    // for the second line.
    QCOMPARE(lineText(rendered, 0).size(), n);

    // The text is n + 2 long: with n = 60 it is 56 letters, a blank and 5 letters. The last word
    // would run two characters over, so the break falls at the blank and the word moves down
    // whole.
    const QString words = QString(n - 4, QLatin1Char('a')) + QStringLiteral(" bcdef");
    const auto wrapped = layout.renderBlock(ScreenplayBlock(1, Action, words), format);
    QCOMPARE(wrapped.lines.size(), 2);
    QCOMPARE(lineText(wrapped, 1), QStringLiteral("bcdef"));
}

void TestScreenplayLayout::actionLineHoldsSixtyCharacters()
{
    const ScreenplayLayout layout = layoutAt96();
    QCOMPARE(layout.renderBlock(ScreenplayBlock(1, Action, QString(60, QLatin1Char('m')))).lines.size(), 1);
    QCOMPARE(layout.renderBlock(ScreenplayBlock(1, Action, QString(61, QLatin1Char('m')))).lines.size(), 2);
    QCOMPARE(charactersPerLine(layout, layout.blocks()[WritingFormat::DialogueFormat]), 35);
}

// The layout sizes its fonts for its own DPI, so the lines are the same
// whatever DPI it is given.
void TestScreenplayLayout::sameLinesAtAnyDpi()
{
    for (double dpi : {72.0, 96.0, 144.0, 192.0}) {
        ScreenplayLayout layout;
        layout.setLogicalDpi(dpi, dpi);
        // At 72 DPI the 6 inch column is 432 pixels, so 60 characters take 7.2 each. An advance
        // rounded to 7 would let 61 fit in 427 pixels, so this fails if font metrics are rounded
        // to whole pixels.
        QCOMPARE(layout.renderBlock(ScreenplayBlock(1, Action, QString(60, QLatin1Char('m')))).lines.size(), 1);
        QCOMPARE(layout.renderBlock(ScreenplayBlock(1, Action, QString(61, QLatin1Char('m')))).lines.size(), 2);
    }
}

void TestScreenplayLayout::emDashRule_data()
{
    QTest::addColumn<int>("formatIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("secondLineStart");

    const ScreenplayLayout layout = layoutAt96();
    // One column for each alignment, because moving a break also changes the width of the line
    // that must then be aligned.
    const struct {
        const char *name;
        int index;
    } columns[] = {{"left", WritingFormat::ActionFormat},
                   {"right", WritingFormat::TransitionFormat},
                   {"centre", WritingFormat::DualLeftCharacterFormat}};
    for (const auto &column : columns) {
        // The texts are built from the measured column width, so that the dash lands right behind
        // the last character that fits. With n = 60 the first text is 54 letters, a blank and 5
        // letters, which fill the line, and the dash is character 61.
        const int n = charactersPerLine(layout, layout.blocks()[size_t(column.index)]);
        const QString tail = kEmDash + QStringLiteral("more words");
        // The word before the dash ends exactly at the natural break: it moves down.
        QTest::newRow(qPrintable(QStringLiteral("%1: word moves with dash").arg(column.name)))
            << column.index << QString(n - 6, QLatin1Char('x')) + QStringLiteral(" abcde") + tail
            << QStringLiteral("abcde") + kEmDash;
        // The word starts the line: the break stays and the dash starts the next line.
        QTest::newRow(qPrintable(QStringLiteral("%1: first word keeps break").arg(column.name)))
            << column.index << QString(n, QLatin1Char('y')) + tail << QString(kEmDash);
        // A blank before the dash: nothing to keep together.
        QTest::newRow(qPrintable(QStringLiteral("%1: blank before dash").arg(column.name)))
            << column.index << QString(n - 6, QLatin1Char('x')) + QStringLiteral(" abcd ") + tail
            << QString(kEmDash);
    }
}

void TestScreenplayLayout::emDashRule()
{
    QFETCH(int, formatIndex);
    QFETCH(QString, text);
    QFETCH(QString, secondLineStart);
    const ScreenplayLayout layout = layoutAt96();
    const auto rendered = layout.renderBlock(ScreenplayBlock(1, Action, text),
                                             layout.blocks()[size_t(formatIndex)]);
    QVERIFY(rendered.lines.size() >= 2);
    QVERIFY2(lineText(rendered, 1).startsWith(secondLineStart), qPrintable(lineText(rendered, 1)));
}

void TestScreenplayLayout::emptyBlockIsOneLine()
{
    const ScreenplayLayout layout = layoutAt96();
    const auto rendered = layout.renderBlock(ScreenplayBlock(1, Action));
    QCOMPARE(rendered.layouts.size(), 1);
    // A single blank stands in for the missing text so that there is a line with a height to
    // measure. The recorded length stays 0, so positions must be worked out from start and length,
    // not from the size of the layout's text.
    QCOMPARE(rendered.layouts[0].layout->text(), QStringLiteral(" "));
    QCOMPARE(rendered.layouts[0].start, 0);
    QCOMPARE(rendered.layouts[0].length, 0);
    QCOMPARE(rendered.lines.size(), 1);
    QCOMPARE(rendered.height, rendered.layouts[0].layout->lineAt(0).height());
}

void TestScreenplayLayout::paragraphsSplitOnNewline()
{
    const ScreenplayLayout layout = layoutAt96();
    // Three paragraphs, as the trailing newline opens an empty one. Each start counts the newline
    // before it: "one" covers 0 to 2, its newline is 3, "two" starts at 4, and the empty paragraph
    // at 8.
    const auto rendered = layout.renderBlock(ScreenplayBlock(1, Action, QStringLiteral("one\ntwo\n")));
    QCOMPARE(rendered.layouts.size(), 3);
    QCOMPARE(rendered.layouts[1].start, 4);
    QCOMPARE(rendered.layouts[1].length, 3);
    QCOMPARE(rendered.layouts[2].start, 8);
    QCOMPARE(rendered.layouts[2].length, 0);
    const double lineHeight = rendered.layouts[0].layout->lineAt(0).height();
    QCOMPARE(rendered.layouts[1].y, lineHeight);
    QCOMPARE(rendered.lines[2].y, 2 * lineHeight);
    // Paragraph steps are full line heights, not line height minus 2.
    QCOMPARE(rendered.height, 3 * lineHeight);

    // Lines inside one paragraph step by the line height minus 2.
    const auto wrapped = layout.renderBlock(ScreenplayBlock(1, Action, QString(70, QLatin1Char('w'))));
    QCOMPARE(wrapped.lines.size(), 2);
    QCOMPARE(wrapped.lines[1].y, lineHeight - 2.0);
}

void TestScreenplayLayout::runsClippedPerParagraph()
{
    const ScreenplayLayout layout = layoutAt96();
    // Positions in the block: abc is 0 to 2, def 4 to 6, ghi 8 to 10, with newlines at 3 and 7. A
    // run is cut at each paragraph and moved to that paragraph's own offsets.
    ScreenplayBlock block(1, Action, QStringLiteral("abc\ndef\nghi"));
    TextFormatRange across;
    across.start = 2;
    across.length = 4; // "c\nde"
    across.bold = true;
    TextFormatRange newlineOnly;
    newlineOnly.start = 7;
    newlineOnly.length = 1;
    newlineOnly.italic = true;
    TextFormatRange pastEnd;
    pastEnd.start = 9;
    pastEnd.length = 1000;
    pastEnd.underline = true;
    block.formatRanges() = {across, newlineOnly, pastEnd};

    const auto rendered = layout.renderBlock(block);
    QCOMPARE(rendered.layouts.size(), 3);
    const auto first = rendered.layouts[0].layout->formats();
    QCOMPARE(first.size(), 1);
    // The first run covers 2 to 5: "c" is left at offset 2 here, and "de" at offset 0 of the next
    // paragraph.
    QCOMPARE(first[0].start, 2);
    QCOMPARE(first[0].length, 1);
    const auto second = rendered.layouts[1].layout->formats();
    // One format, not two: the run that covers just the newline at 7 clips to nothing and must not
    // leave an empty range behind.
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0].start, 0);
    QCOMPARE(second[0].length, 2);
    QVERIFY(second[0].format.font().bold());
    const auto third = rendered.layouts[2].layout->formats();
    QCOMPARE(third.size(), 1);
    // Block position 9 is offset 1 in a paragraph starting at 8, and the length of 1000 shrinks to
    // the 2 characters that remain.
    QCOMPARE(third[0].start, 1);
    QCOMPARE(third[0].length, 2);
    QVERIFY(third[0].format.font().underline());
}

void TestScreenplayLayout::runCharacterFormats()
{
    const ScreenplayLayout layout = layoutAt96();
    ScreenplayBlock block(1, Action, QStringLiteral("abcdef"));
    TextFormatRange sized;
    sized.start = 0;
    sized.length = 2;
    sized.pointSize = 18;
    TextFormatRange highlighted;
    highlighted.start = 2;
    highlighted.length = 2;
    highlighted.highlightColor = Qt::yellow;
    TextFormatRange plain;
    plain.start = 4;
    plain.length = 2;
    block.formatRanges() = {sized, highlighted, plain};

    const auto formats = layout.renderBlock(block).layouts[0].layout->formats();
    QCOMPARE(formats.size(), 3);
    // 18 points at 96 DPI are 18 * 96 / 72 = 24 pixels. A run without a size of its own keeps the
    // base 12 points, 16 pixels.
    QCOMPARE(formats[0].format.font().pixelSize(), 24);
    QCOMPARE(formats[1].format.font().pixelSize(), 16);
    // A highlight also forces black text, so that it stays readable on the colour. A run without
    // one leaves both brushes unset, which lets the painter's own colour through.
    QCOMPARE(formats[1].format.foreground().color(), QColor(Qt::black));
    QCOMPARE(formats[1].format.background().color(), QColor(Qt::yellow));
    QCOMPARE(formats[2].format.foreground().style(), Qt::NoBrush);
    QCOMPARE(formats[2].format.background().style(), Qt::NoBrush);
}

void TestScreenplayLayout::explicitFormatIgnoresRuns()
{
    const ScreenplayLayout layout = layoutAt96();
    ScreenplayBlock block(1, Dialogue, QStringLiteral("bold words"));
    TextFormatRange run;
    run.length = 4;
    run.bold = true;
    block.formatRanges() = {run};
    const auto rendered = layout.renderBlock(block, layout.blocks()[WritingFormat::DualLeftDialogueFormat]);
    // Rendering with a format passed in drops the block's runs altogether, even though this run is
    // bold.
    QVERIFY(rendered.layouts[0].layout->formats().isEmpty());
}

void TestScreenplayLayout::locateCursor_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("inLayout");
    // "one\n" + 70 w's (two lines) + "\n" + "" (empty paragraph)
    QTest::newRow("start") << 0 << 0 << 0;
    QTest::newRow("end of first paragraph") << 3 << 0 << 3;
    QTest::newRow("start of second paragraph") << 4 << 1 << 0;
    // The first line of the second paragraph holds 60 characters, so offset 65 is on its second
    // line. The expected offset counts from the paragraph's start, not from the line's.
    QTest::newRow("second line of wrap") << 4 + 65 << 2 << 65;
    QTest::newRow("end of second paragraph") << 74 << 2 << 70;
    QTest::newRow("empty paragraph") << 75 << 3 << 0;
    // The block is 75 characters long, so 500 is brought back to its end, which is the empty last
    // paragraph.
    QTest::newRow("past the end") << 500 << 3 << 0;
}

void TestScreenplayLayout::locateCursor()
{
    QFETCH(int, position);
    QFETCH(int, line);
    QFETCH(int, inLayout);
    const ScreenplayLayout layout = layoutAt96();
    const QString text = QStringLiteral("one\n") + QString(70, QLatin1Char('w')) + QStringLiteral("\n");
    const auto rendered = layout.renderBlock(ScreenplayBlock(1, Action, text));
    QCOMPARE(rendered.lines.size(), 4);
    // No row expects -2, so an output that locateCursor leaves untouched cannot pass by chance.
    int lineIndex = -2;
    int positionInLayout = -2;
    QVERIFY(layout.locateCursor(rendered, position, lineIndex, positionInLayout));
    QCOMPARE(lineIndex, line);
    QCOMPARE(positionInLayout, inLayout);
}

void TestScreenplayLayout::locateCursorWithoutLines()
{
    const ScreenplayLayout layout = layoutAt96();
    int lineIndex = 5;
    int positionInLayout = 5;
    // With no lines the call returns false but still writes both outputs, replacing the 5s with -1
    // and 0. Callers can rely on those values after a failure.
    QVERIFY(!layout.locateCursor(ScreenplayLayout::RenderedBlock(), 0, lineIndex, positionInLayout));
    QCOMPARE(lineIndex, -1);
    QCOMPARE(positionInLayout, 0);
}

void TestScreenplayLayout::cursorForX()
{
    const ScreenplayLayout layout = layoutAt96();
    const auto rendered = layout.renderBlock(ScreenplayBlock(1, Action, QStringLiteral("abcdef\n")));
    const double advance = QFontMetricsF(layout.scaledFont()).horizontalAdvance(QLatin1Char('x'));
    QCOMPARE(layout.cursorForX(rendered, 0, 0.0), 0);
    // An x of 3.2 advances is nearest to the boundary after the third character. Far beyond the
    // text the answer is 6, the end of the line and the place before the newline.
    QCOMPARE(layout.cursorForX(rendered, 0, advance * 3.2), 3);
    QCOMPARE(layout.cursorForX(rendered, 0, 1000.0), 6);
    // The empty last paragraph answers its own start for any x.
    QCOMPARE(layout.cursorForX(rendered, 1, 0.0), 7);
    QCOMPARE(layout.cursorForX(rendered, 1, 300.0), 7);
    // A line index that does not exist answers 0 instead of reaching outside the list.
    QCOMPARE(layout.cursorForX(rendered, 9, 10.0), 0);
}

// The generated moc code is included below because the Q_OBJECT class is declared in this source
// file, and that code needs to see the class definition.
QUILLANE_TEST_MAIN(TestScreenplayLayout)
#include "tst_screenplaylayout.moc"
