/*
 * Renders a HorizontalRuler fed by a ScreenplayViewport and checks its tick marks by reading
 * pixels from the grabbed image. ticksOnRow counts the marks that cross one pixel row, so sampling
 * rows at different heights tells long ticks from short ones. Both tests give the ruler a white
 * background first, because the count depends on dark marks against a light ground.
 */
#include "support/testmain.h"

#include "view/horizontalruler.h"
#include "view/screenplayviewport.h"

#include <QImage>

class TestHorizontalRuler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rulerTicks();
    void rulerHiddenTicks();
};

namespace {
// Tick columns of the ruler: dark pixels on the given row.
int ticksOnRow(const QImage &image, int row)
{
    int ticks = 0;
    bool inTick = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = image.pixelColor(x, row).lightness() < 128;
        // A tick counts once, where a dark run starts, so a mark two pixels wide is still one
        // tick.
        if (dark && !inTick)
            ++ticks;
        inTick = dark;
    }
    return ticks;
}
} // namespace

void TestHorizontalRuler::rulerTicks()
{
    QWidget window;
    auto *view = new ScreenplayViewport(&window);
    view->setGeometry(0, 30, 1000, 400);
    auto *ruler = new HorizontalRuler(view, &window);
    ruler->setGeometry(0, 0, 1000, 20);
    window.resize(1000, 430);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ruler->setAutoFillBackground(true);
    QPalette palette = ruler->palette();
    palette.setColor(QPalette::Window, Qt::white);
    ruler->setPalette(palette);

    const QImage image = ruler->grab().toImage();
    // 35 ticks enclose 34 quarter-inch gaps, or 8.5 inches. Over that width the half-inch marks
    // number 18 (0 to 8.5) and the whole-inch marks 9 (0 to 8).
    QCOMPARE(ticksOnRow(image, 19), 35);       // every quarter inch
    QCOMPARE(ticksOnRow(image, 20 - 6), 18);   // half and whole inches (8 and 12 px)
    QCOMPARE(ticksOnRow(image, 20 - 10), 9);   // whole inches (12 px)
    // In a 20-pixel ruler a 12-pixel tick covers rows 8 to 19, so row 7 must stay clear.
    QCOMPARE(ticksOnRow(image, 20 - 13), 0);
    // The first tick is at the page's left edge.
    const int left = int(view->rulerPageLeft());
    QVERIFY(image.pixelColor(left, 19).lightness() < 128
            || image.pixelColor(left + 1, 19).lightness() < 128);
    QCOMPARE(image.pixelColor(left, 19).rgb() & 0xffffff, QColor(70, 70, 70).rgb() & 0xffffff);

    ruler->setDarkMode(true);
    const QImage dark = ruler->grab().toImage();
    // Ticks of lightness 184 are above the 128 limit in ticksOnRow, so the colour is compared
    // directly.
    QCOMPARE(dark.pixelColor(left, 19).rgb() & 0xffffff, QColor(184, 184, 184).rgb() & 0xffffff);
}

void TestHorizontalRuler::rulerHiddenTicks()
{
    ScreenplayViewport view;
    view.resize(900, 300);
    HorizontalRuler ruler(&view);
    ruler.resize(900, 20);
    ruler.setAutoFillBackground(true);
    QPalette palette = ruler.palette();
    palette.setColor(QPalette::Window, Qt::white);
    ruler.setPalette(palette);
    ruler.setTicsVisible(false);
    QCOMPARE(ticksOnRow(ruler.grab().toImage(), 19), 0);
    HorizontalRuler orphan(nullptr);
    orphan.resize(100, 20);
    orphan.grab(); // paints nothing, and does not crash
}

QUILLANE_TEST_MAIN(TestHorizontalRuler)
#include "tst_horizontalruler.moc"
