/*
 * Checks WrappedTextLines against widths measured separately with QFontMetricsF, so the
 * expectations follow whatever font the platform supplies. The shown() helper turns the line
 * records for one width into strings, and the tests compare those strings with the source text. A
 * table-driven test covers fit, break positions and height for single paragraphs. Two more tests
 * cover line feeds, empty text and the natural width.
 */
#include "support/testmain.h"

#include "analytics/wrappedtextlines.h"

#include <QFontMetricsF>
#include <QGuiApplication>

// Breaking a card's text into lines at any width, measured once.
class TestWrappedTextLines : public QObject
{
    Q_OBJECT

private slots:
    void linesFitTheWidth_data();
    void linesFitTheWidth();
    void paragraphsAndBlankLines();
    void naturalWidthIsTheWidestParagraph();
};

namespace {

QStringList shown(const WrappedTextLines &text, qreal width)
{
    QStringList lines;
    for (const WrappedTextLines::Line &line : text.lines(width))
        lines.append(text.lineText(line));
    return lines;
}

} // namespace

void TestWrappedTextLines::linesFitTheWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    const QString sentence = QStringLiteral("Edward leaves Ashton on the road nobody comes back from  (pg. 115)");
    QTest::newRow("a sentence, narrow") << sentence << 120;
    QTest::newRow("a sentence, wide") << sentence << 400;
    QTest::newRow("a word wider than the line") << QStringLiteral("Go SUPERCALIFRAGILISTICEXPIALIDOCIOUS now") << 60;
    // A single glyph can be wider than 8, so this row leans on the one-character exemption in the
    // test.
    QTest::newRow("very narrow") << sentence << 8;
    QTest::newRow("an ampersand") << QStringLiteral("Hair & Makeup & Wardrobe") << 70;
}

// Every line fits, no text is lost or repeated, and lines break between
// words unless a word alone is wider than the line.
void TestWrappedTextLines::linesFitTheWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFont font = QGuiApplication::font();
    const QFontMetricsF metrics(font);
    const WrappedTextLines wrapped(text, font);
    const QStringList lines = shown(wrapped, width);
    // Joined without a separator, so the spaces at a break must stay in the lines, including the
    // double space before "(pg. 115)".
    QCOMPARE(lines.join(QString()), text);
    for (const QString &line : lines) {
        // Spaces at a break may hang past the width, so they are stripped before measuring. The
        // extra 0.5 absorbs rounding.
        const QString visible = QString(line).remove(QRegularExpression(QStringLiteral("\\s+$")));
        const bool oneCharacter = visible.size() <= 1;
        QVERIFY2(oneCharacter || metrics.horizontalAdvance(visible) <= width + 0.5, qPrintable(line));
    }
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const bool betweenWords = lines.at(i).endsWith(QLatin1Char(' '));
        const QString word = lines.at(i).section(QLatin1Char(' '), -1);
        // A break inside a word passes only if the last piece of this line joined to the first
        // piece of the next is wider than the line.
        QVERIFY2(betweenWords || metrics.horizontalAdvance(word + lines.at(i + 1).section(QLatin1Char(' '), 0, 0)) > width,
                 qPrintable(lines.at(i)));
    }
    QCOMPARE(wrapped.height(width), lines.size() * metrics.lineSpacing());
}

void TestWrappedTextLines::paragraphsAndBlankLines()
{
    const WrappedTextLines wrapped(QStringLiteral("Title  (pg. 1)\n\nRuntime:  0h0m0s - 0h1m0s\nLength:  0h1m0s"),
                                   QGuiApplication::font());
    // The line feeds belong to no line, and the empty paragraph between two of them yields an
    // empty line.
    QCOMPARE(shown(wrapped, 1000),
             (QStringList{"Title  (pg. 1)", "", "Runtime:  0h0m0s - 0h1m0s", "Length:  0h1m0s"}));
    // Narrower, each paragraph wraps on its own.
    const QStringList narrow = shown(wrapped, 60);
    QVERIFY(narrow.size() > 4);
    QVERIFY(narrow.contains(QString()));
    // Empty text still takes up one line.
    QCOMPARE(WrappedTextLines(QString(), QGuiApplication::font()).lines(50).size(), 1);
}

void TestWrappedTextLines::naturalWidthIsTheWidestParagraph()
{
    const QFont font = QGuiApplication::font();
    const QFontMetricsF metrics(font);
    const WrappedTextLines wrapped(QStringLiteral("short\na much longer paragraph   \nmid"), font);
    // The three trailing spaces do not count towards the natural width.
    QVERIFY(std::abs(wrapped.naturalWidth() - metrics.horizontalAdvance(QStringLiteral("a much longer paragraph")))
            < 1.0);
    // Laying out at exactly the natural width must not wrap the widest paragraph through rounding.
    QCOMPARE(shown(wrapped, wrapped.naturalWidth()).size(), 3);
}

QUILLANE_TEST_MAIN(TestWrappedTextLines)
#include "tst_wrappedtextlines.moc"
