/*
 * Pins down the fixed data that the page layout is built on: page size, the twelve column formats
 * and the fonts. The measures are in inches and are compared with literal values, so a change to
 * the format table has to be made here as well. The font tests go a step further and compare what
 * Qt actually resolves with the bundled font files, because Qt quietly substitutes another face
 * when a request cannot be met.
 */
#include "support/testmain.h"

#include "model/fontmanager.h"
#include "model/writingformat.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>

class TestWritingFormat : public QObject
{
    Q_OBJECT

private slots:
    void page();
    void blockFormats_data();
    void blockFormats();
    void screenplayFont();
    void facesResolveToTheirOwnFiles_data();
    void facesResolveToTheirOwnFiles();
    void courierNewStandInIsRegistered();
};

void TestWritingFormat::page()
{
    const WritingFormat format;
    QCOMPARE(format.page().width, 8.5);
    QCOMPARE(format.page().height, 11.0);
    QCOMPARE(format.page().topMargin, 1.0);
    QCOMPARE(format.page().bottomMargin, 1.0);
    QCOMPARE(format.page().pageGap, 0.5);
}

void TestWritingFormat::blockFormats_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("spaceBefore");
    QTest::addColumn<int>("alignment");
    // Qt's AlignCenter is AlignHCenter (0x04) together with AlignVCenter (0x80), which makes 0x84.
    // The stored value is compared whole, so horizontal centring alone would not match.
    const int l = Qt::AlignLeft, r = Qt::AlignRight, c = 0x84;
    QTest::newRow("0 action") << 0 << 1.5 << 6.0 << 1.0 << l;
    QTest::newRow("1 scene heading") << 1 << 1.5 << 6.0 << 1.5 << l;
    // Left and width add up to the right edge: 3.7 + 3.8 = 7.5, the same edge as the action
    // column's 1.5 + 6.0.
    QTest::newRow("2 character") << 2 << 3.7 << 3.8 << 1.0 << l;
    QTest::newRow("3 dialogue") << 3 << 2.5 << 3.5 << 0.0 << l;
    QTest::newRow("4 parenthetical") << 4 << 3.1 << 2.5 << 0.0 << l;
    QTest::newRow("5 transition") << 5 << 1.5 << 6.0 << 1.0 << r;
    QTest::newRow("6 dual left character") << 6 << 1.5 << 2.75 << 1.0 << c;
    QTest::newRow("7 dual left dialogue") << 7 << 1.5 << 2.75 << 0.0 << l;
    QTest::newRow("8 dual left parenthetical") << 8 << 2.1 << 1.75 << 0.0 << l;
    // The two dual columns share the 6 inch text width: the left one ends at 1.5 + 2.75 = 4.25,
    // the right one runs from 4.75 to 7.5, and half an inch stays free between them.
    // Parentheticals are set in by 0.6 on either side's left edge.
    QTest::newRow("9 dual right character") << 9 << 4.75 << 2.75 << 1.0 << c;
    QTest::newRow("10 dual right dialogue") << 10 << 4.75 << 2.75 << 0.0 << l;
    QTest::newRow("11 dual right parenthetical") << 11 << 5.35 << 1.75 << 0.0 << l;
}

void TestWritingFormat::blockFormats()
{
    QFETCH(int, index);
    QFETCH(double, left);
    QFETCH(double, width);
    QFETCH(double, spaceBefore);
    QFETCH(int, alignment);
    const WritingFormat format;
    // Other code picks formats by index, so the number and order of entries matter as much as
    // their values.
    QCOMPARE(int(format.blocks().size()), 12);
    const WritingFormat::Block &block = format.blocks()[size_t(index)];
    QCOMPARE(block.left, left);
    QCOMPARE(block.width, width);
    QCOMPARE(block.spaceBefore, spaceBefore);
    QCOMPARE(block.alignment, alignment);
}

void TestWritingFormat::screenplayFont()
{
    const QFont font = FontManager::screenplayFont();
    QCOMPARE(font.family(), QStringLiteral("Courier Prime"));
    QCOMPARE(font.pointSizeF(), 12.0);
    // Hinting may round glyph advances to whole pixels, which would change how many characters fit
    // a line from one DPI to another.
    QCOMPARE(font.hintingPreference(), QFont::PreferNoHinting);
    // QFont::family() returns the requested name even when no such font exists, so the database
    // has to be asked as well.
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Courier Prime")));
}

void TestWritingFormat::facesResolveToTheirOwnFiles_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("resource");
    QTest::newRow("regular") << false << false << ":/fonts/CourierPrime-Regular.ttf";
    QTest::newRow("bold") << true << false << ":/fonts/CourierPrime-Bold.ttf";
    QTest::newRow("italic") << false << true << ":/fonts/CourierPrime-Italic.ttf";
    QTest::newRow("bold italic") << true << true << ":/fonts/CourierPrime-BoldItalic.ttf";
}

// Each style must draw with its own face: a font set whose files all carry
// the same style would draw plain text with bold italic glyphs.
void TestWritingFormat::facesResolveToTheirOwnFiles()
{
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, resource);

    QFont font = FontManager::screenplayFont();
    // The same 16 pixels are used to load the expected face below, as outlines can be compared
    // only at equal size.
    font.setPixelSize(16);
    font.setBold(bold);
    font.setItalic(italic);
    const QRawFont resolved = QRawFont::fromFont(font);
    QVERIFY(resolved.isValid());
    // A substituted font would show up here under its own family name.
    QCOMPARE(resolved.familyName(), QStringLiteral("Courier Prime"));
    QCOMPARE(resolved.weight() >= QFont::Bold, bold);
    QCOMPARE(resolved.style() != QFont::StyleNormal, italic);

    QFile file(resource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRawFont expected(file.readAll(), 16);
    QVERIFY(expected.isValid());
    // The glyph outlines of a sample letter are the face's fingerprint.
    const quint32 glyph = expected.glyphIndexesForString(QStringLiteral("g")).value(0);
    const quint32 resolvedGlyph = resolved.glyphIndexesForString(QStringLiteral("g")).value(0);
    QCOMPARE(resolved.pathForGlyph(resolvedGlyph).boundingRect(),
             expected.pathForGlyph(glyph).boundingRect());
    // Two faces could share the bounding box of one letter, so the raw "head" tables are compared
    // byte for byte too.
    QCOMPARE(resolved.fontTable("head"), expected.fontTable("head"));
}

void TestWritingFormat::courierNewStandInIsRegistered()
{
    for (const char *name : {":/fonts/cour.ttf", ":/fonts/courbd.ttf", ":/fonts/couri.ttf",
                             ":/fonts/courbi.ttf"}) {
        QFile file(QString::fromLatin1(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        // Shows only that each file parses as a font. Whether the family is available to the
        // application is a separate question, answered by the database check after the loop.
        QVERIFY(QRawFont(file.readAll(), 12).isValid());
    }
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Liberation Mono")));
}

QUILLANE_TEST_MAIN(TestWritingFormat)
#include "tst_writingformat.moc"
