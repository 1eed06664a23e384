/*
 * Checks the contrast ratio between two colours, the correction of text that is too faint, and the
 * flattening of a translucent colour. Qt Test runs each slot once per row of its _data twin. The
 * ratio is proved against known pairs first, since the later slots judge their results with it.
 */
#include "support/testmain.h"

#include "model/readablecolor.h"

// Colours the user chose for text are made as readable as the guidelines
// ask, and no more changed than that.
class TestReadableColor : public QObject
{
    Q_OBJECT

private slots:
    void contrastOfKnownPairs_data();
    void contrastOfKnownPairs();
    void paleTextIsDarkenedJustEnough_data();
    void paleTextIsDarkenedJustEnough();
    void alphaIsShownOverTheBackground();
};

void TestReadableColor::contrastOfKnownPairs_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same") << QColor(180, 180, 180) << QColor(180, 180, 180) << 1.0;
    // 0x76 is 118, whose luminance is about 0.181, so the ratio is 1.05 / 0.231, or about 4.54.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("default grey on window grey") << QColor(180, 180, 180) << QColor(239, 239, 239) << 1.80;
}

void TestReadableColor::contrastOfKnownPairs()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ReadableColor::contrast(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ReadableColor::contrast(a, b))));
    // Swapping the colours must not matter, so callers need not know which is lighter.
    QCOMPARE(ReadableColor::contrast(b, a), ReadableColor::contrast(a, b));
}

void TestReadableColor::paleTextIsDarkenedJustEnough_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("background");
    QTest::newRow("grey on light grey") << QColor(180, 180, 180) << QColor(239, 239, 239);
    QTest::newRow("yellow on white") << QColor(255, 230, 0) << QColor(Qt::white);
    // Even black reaches only about 1.4 here, so this row can pass only by lightening.
    QTest::newRow("navy on dark grey") << QColor(20, 30, 90) << QColor(40, 40, 40);
    // At about 6.1 this row takes the early return and must come back unchanged.
    QTest::newRow("red on white, readable already") << QColor(200, 0, 0) << QColor(Qt::white);
    // Black and white both only just reach 4.5 on this background.
    QTest::newRow("mid grey background") << QColor(120, 120, 120) << QColor(118, 118, 118);
}

void TestReadableColor::paleTextIsDarkenedJustEnough()
{
    QFETCH(QColor, color);
    QFETCH(QColor, background);
    const QColor readable = ReadableColor::forText(color, background);
    QVERIFY(ReadableColor::contrast(readable, background) >= ReadableColor::MinimumTextContrast);
    QCOMPARE(readable.alpha(), 255);
    if (ReadableColor::contrast(color, background) >= ReadableColor::MinimumTextContrast) {
        QCOMPARE(readable.rgb(), color.rgb());
        return;
    }
    // The hue stays; the contrast is not much beyond what is needed.
    if (color.hslSaturation() > 0)
        QVERIFY(qAbs(readable.hslHue() - color.hslHue()) <= 2);
    QVERIFY2(ReadableColor::contrast(readable, background) < 5.0 || readable == Qt::black
                 || readable == Qt::white,
             qPrintable(readable.name()));
}

void TestReadableColor::alphaIsShownOverTheBackground()
{
    const QColor halfRed(255, 0, 0, 128);
    // Alpha 128 leaves 127 of 255 of the white in green and blue; red is full in both.
    QCOMPARE(ReadableColor::over(halfRed, Qt::white).rgb(), QColor(255, 127, 127).rgb());
    const QColor readable = ReadableColor::forText(halfRed, Qt::white);
    // Flattened, the colour has only about 2.4 on white, so it must be changed.
    QVERIFY(ReadableColor::contrast(readable, Qt::white) >= 4.5);
}

QUILLANE_TEST_MAIN(TestReadableColor)
#include "tst_readablecolor.moc"
