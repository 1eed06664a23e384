#include "support/testmain.h"

#include "railfixture.h"

#include "beats/beatcardtext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

// The rail painted alone, 160 pixels wide beside a page of 900 pixels, at
// the top left of an image: painter units are image pixels.
constexpr double kPage = 900.0;
const QRectF kRail(0.0, 0.0, 160.0, kPage);
// Card box: x 24 to 152.
constexpr int kCardLeft = 24;
constexpr int kCardRight = 152;

BeatData beatAt(int id, double top, int height, const QColor &color = QColor())
{
    BeatData beat = RailFixture::beat(id, top, height);
    beat.color = color;
    return beat;
}

BeatData setupAt(int id, double top, int payoffId)
{
    BeatData beat = beatAt(id, top, 120);
    beat.isSetup = true;
    beat.payoffBeatId = payoffId;
    return beat;
}

struct Painted
{
    explicit Painted(QList<BeatData> list = {}) : beats(std::move(list))
    {
        rail.setPrintablePageHeightForTesting(kPage);
        rail.setBeats(&beats);
        rail.rebuildBeatTimingData();
    }

    QImage page(int pageIndex, bool dark = false)
    {
        QImage image(170, int(kPage), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        rail.paint(painter, kRail, pageIndex, pageIndex * kPage, (pageIndex + 1) * kPage, dark);
        return image;
    }

    // A left press and release on the card at document y (page 0).
    void select(double documentY)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(88, documentY), QPointF(88, documentY),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        rail.handleMousePress(&press, kRail, 0, documentY, 0.0, kPage);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(88, documentY),
                            QPointF(88, documentY), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        rail.handleMouseRelease(&release);
    }

    QList<BeatData> beats;
    BeatRail rail;
};

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Pixels of the rectangle darker than mid grey.
int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestBeatRailPainting : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearStoredSettings(); }
    void backgroundAndBands();
    void bandsFollowListOrder();
    void cardsPerPage();
    void shortCardShowsNoCutLines();
    void cardsShowWholeLinesOnly_data();
    void cardsShowWholeLinesOnly();
    void timeBand();
    void warningBadge();
    void selectedSetupLink_data();
    void selectedSetupLink();
    void railInPageViewScreenshot();
};

void TestBeatRailPainting::backgroundAndBands()
{
    Painted empty;
    QCOMPARE(at(empty.page(0), 5, 450), QColor(235, 235, 235));
    QCOMPARE(at(empty.page(0, true), 5, 450), QColor(72, 72, 72));
    // Only the rail is painted.
    QCOMPARE(at(empty.page(0), 165, 450), QColor(Qt::magenta));

    // A band starts at the previous marker (or the script's top) and ends at
    // its own marker, page by page.
    empty.rail.actMarkers() = {{300.0, QColor(130, 151, 240)}, {1200.0, QColor(161, 232, 123)}};
    const QImage first = empty.page(0, true);
    QCOMPARE(at(first, 5, 10), QColor(130, 151, 240));
    QCOMPARE(at(first, 5, 299), QColor(130, 151, 240));
    QCOMPARE(at(first, 5, 301), QColor(161, 232, 123));
    const QImage second = empty.page(1, true);
    QCOMPARE(at(second, 5, 299), QColor(161, 232, 123));
    QCOMPARE(at(second, 5, 301), QColor(72, 72, 72));
}

// Markers made bottom-up: the second band is empty until a later marker
// reaches past the first.
void TestBeatRailPainting::bandsFollowListOrder()
{
    Painted painted;
    painted.rail.actMarkers() = {{1000.0, QColor(130, 151, 240)}, {500.0, QColor(161, 232, 123)}};
    QImage page = painted.page(0);
    QCOMPARE(at(page, 5, 100), QColor(130, 151, 240));
    QCOMPARE(at(page, 5, 700), QColor(130, 151, 240));
    QCOMPARE(at(painted.page(1), 5, 50), QColor(130, 151, 240));
    QCOMPARE(at(painted.page(1), 5, 150), QColor(235, 235, 235));

    painted.rail.actMarkers().append({1500.0, QColor(174, 230, 228)});
    page = painted.page(0);
    QCOMPARE(at(page, 5, 100), QColor(130, 151, 240));
    QCOMPARE(at(page, 5, 700), QColor(174, 230, 228));
    QCOMPARE(at(painted.page(1), 5, 550), QColor(174, 230, 228));
}

void TestBeatRailPainting::cardsPerPage()
{
    const QColor blue(188, 214, 242);
    const QColor orange(255, 181, 138);
    const QColor rose(225, 175, 185);
    Painted painted({beatAt(1, 100, 300, blue), beatAt(3, 800, 300, orange),
                     beatAt(4, 300, 50, rose), beatAt(2, 900, 100, blue)});
    painted.beats[2].assigned = false;
    const QImage first = painted.page(0);
    // Card fill beside its text, between its top and its strip.
    QCOMPARE(at(first, kCardRight - 4, 250), blue);
    QCOMPARE(at(first, 15, 250), QColor(235, 235, 235));
    // A beat off the rail is not drawn.
    QCOMPARE(at(first, kCardRight - 4, 320), blue);
    // A beat whose top is the page's bottom edge is drawn on the next page
    // only; beat 3 ends this page with its strip.
    QCOMPARE(at(first, kCardLeft + 6, 895), QColor(225, 225, 225));
    QCOMPARE(at(first, kCardRight - 4, 850), orange);
    const QImage second = painted.page(1);
    // Beat 3's part on page 2 runs to 200 with its own strip; beat 2, later
    // in the list, is painted over it.
    QCOMPARE(at(second, kCardRight - 4, 50), blue);
    QCOMPARE(at(second, kCardRight - 4, 150), orange);
    QCOMPARE(at(second, kCardLeft + 6, 190), QColor(225, 225, 225));
    QCOMPARE(at(second, kCardRight - 4, 250), QColor(235, 235, 235));
}

// A card too short for a line of text above its time band shows its strip
// only: no title printed over the strip, no time band over the card above.
void TestBeatRailPainting::shortCardShowsNoCutLines()
{
    Painted painted({beatAt(1, 100, 30, QColor(250, 229, 136))});
    const QImage page = painted.page(0);
    QCOMPARE(at(page, kCardLeft + 2, 128), QColor(225, 225, 225));
    QCOMPARE(darkPixels(page, QRect(kCardLeft + 2, 101, 124, 5)), 0);
    QCOMPARE(darkPixels(page, QRect(kCardLeft, 80, 128, 20)), 0);
}

// Whole lines only, above the time band: at 150 % zoom in a 180-pixel rail a
// long title takes what the description leaves it, and the description keeps
// its first line.
void TestBeatRailPainting::cardsShowWholeLinesOnly_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("railPixels");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("times");
    QTest::newRow("100 %, 160 px, 120 high") << 1.0 << 160 << 120 << true;
    QTest::newRow("150 %, 180 px, 120 high") << 1.5 << 180 << 120 << true;
    QTest::newRow("150 %, 180 px, 90 high") << 1.5 << 180 << 90 << true;
    QTest::newRow("150 %, 180 px, 300 high") << 1.5 << 180 << 300 << true;
    QTest::newRow("200 %, 120 px, 120 high") << 2.0 << 120 << 120 << true;
    QTest::newRow("150 %, 180 px, no times") << 1.5 << 180 << 120 << false;
}

void TestBeatRailPainting::cardsShowWholeLinesOnly()
{
    QFETCH(double, zoom);
    QFETCH(int, railPixels);
    QFETCH(int, height);
    QFETCH(bool, times);
    BeatData beat = beatAt(1, 100, height, QColor(Qt::white));
    beat.title = QStringLiteral("The hero finally confronts her mentor at the lighthouse");
    beat.description = QStringLiteral("Storm outside; the truth about the letters comes out and "
                                      "nothing is the same again.");
    Painted painted({beat});
    painted.rail.setShowTimes(times);
    const double railWidth = railPixels / zoom;
    QImage image(int(std::ceil(railWidth * zoom)) + 4, int(600 * zoom), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    const QFont font = QApplication::font();
    painter.setFont(font);
    painted.rail.paint(painter, QRectF(0, 0, railWidth, kPage), 0, 0.0, kPage, false);
    painter.end();

    // The card box and its text area, as the rail draws them.
    const QRectF box(0.15 * railWidth, 100, 0.8 * railWidth, height);
    const double textBottom = box.bottom() - (times ? 42.0 : 24.0) - 6.0;
    const QRectF area(box.x() + 6, box.y() + 6, box.width() - 12, textBottom - box.y() - 6);
    BeatCardText::Request request;
    request.title = {beat.title, font};
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() - 1.0);
    request.description = {beat.description, smaller};
    request.area = area;
    request.device = &image;
    const QList<BeatCardText::Line> lines = BeatCardText::fit(request);
    int titleLines = 0;
    int descriptionLines = 0;
    for (const BeatCardText::Line &line : lines) {
        QVERIFY2(area.contains(line.rect), qPrintable(line.text));
        ++(line.title ? titleLines : descriptionLines);
    }
    QVERIFY(titleLines >= 1);
    QVERIFY(descriptionLines >= 1);
    // Nothing of the text below the area: the rows down to the band (or the
    // strip) keep the card's white.
    const int from = int(std::ceil(area.bottom() * zoom)) + 1;
    const int to = int(std::floor((textBottom + 6.0) * zoom)) - 1;
    for (int y = from; y <= to; ++y) {
        for (int x = int(std::ceil(area.left() * zoom)); x < int(area.right() * zoom); ++x)
            QVERIFY2(image.pixelColor(x, y) == QColor(Qt::white),
                     qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }
}

void TestBeatRailPainting::timeBand()
{
    Painted painted({beatAt(1, 100, 300, QColor(Qt::white))});
    // The time band: 42 to 24 pixels above the card's bottom.
    const QRect band(kCardLeft + 2, 400 - 41, kCardRight - kCardLeft - 4, 16);
    QVERIFY(painted.rail.showingTimes());
    const int timed = darkPixels(painted.page(0), band);
    QVERIFY(timed > 20);
    // A beat without timing shows dashes: a different, shorter text.
    painted.beats.append(beatAt(2, 500, 300, QColor(Qt::white)));
    const QRect dashes = band.translated(0, 400);
    const int untimed = darkPixels(painted.page(0), dashes);
    QVERIFY(untimed > 0);
    QVERIFY(untimed < timed);

    painted.rail.setShowTimes(false);
    QCOMPARE(darkPixels(painted.page(0), band), 0);
}

void TestBeatRailPainting::warningBadge()
{
    const QColor white(Qt::white);
    // Beat 1 is a setup without a payoff, beat 2 a setup whose payoff is below.
    Painted painted({setupAt(1, 100, -1), setupAt(2, 300, 3), beatAt(3, 600, 120)});
    for (BeatData &beat : painted.beats)
        beat.color = white;
    const QImage page = painted.page(0);
    const int x = kCardRight - 26 + 3;
    QCOMPARE(at(page, x, 100 + 24), QColor(255, 204, 0));
    QCOMPARE(at(page, x, 300 + 24), white);
    QCOMPARE(at(page, x, 600 + 24), white);
}

void TestBeatRailPainting::selectedSetupLink_data()
{
    QTest::addColumn<QList<BeatData>>("beats");
    QTest::addColumn<double>("selectAt");
    QTest::addColumn<QColor>("linkAt300"); // the link's colour at y 300, rail background: none
    QTest::addColumn<QColor>("linkAt140");

    const QColor red(220, 0, 0);
    const QColor black(Qt::black);
    const QColor rail(235, 235, 235);
    QTest::newRow("payoff below") << QList<BeatData>{setupAt(1, 100, 2), beatAt(2, 500, 120)}
                                  << 150.0 << black << black;
    QTest::newRow("payoff above") << QList<BeatData>{beatAt(2, 100, 120), setupAt(1, 500, 2)}
                                  << 550.0 << red << red;
    QTest::newRow("payoff missing: stub") << QList<BeatData>{setupAt(1, 100, 9)} << 150.0 << rail
                                          << red;
    QTest::newRow("payoff selected: no link")
        << QList<BeatData>{setupAt(1, 100, 2), beatAt(2, 500, 120)} << 550.0 << rail << rail;
}

void TestBeatRailPainting::selectedSetupLink()
{
    QFETCH(QList<BeatData>, beats);
    QFETCH(double, selectAt);
    QFETCH(QColor, linkAt300);
    QFETCH(QColor, linkAt140);
    Painted painted(beats);
    QCOMPARE(at(painted.page(0), 8, 300), QColor(235, 235, 235));
    painted.select(selectAt);
    const QImage page = painted.page(0);
    QCOMPARE(at(page, 8, 300), linkAt300);
    QCOMPARE(at(page, 8, 140), linkAt140);
}

// The rail beside the pages of a page view: three beats across two acts,
// the setup selected. The picture is kept for a person to look at.
void TestBeatRailPainting::railInPageViewScreenshot()
{
    RailFixture f(12);
    const double eh = f.pageHeight();
    BeatData opening = RailFixture::beat(1, 20, 220);
    opening.title = QStringLiteral("Opening Image");
    opening.description = QStringLiteral("A quiet town before the storm.");
    opening.color = QColor(211, 234, 248);
    opening.isSetup = true;
    opening.payoffBeatId = 3;
    BeatData catalyst = RailFixture::beat(2, 300, 240);
    catalyst.title = QStringLiteral("Catalyst");
    catalyst.description = QStringLiteral("The letter arrives.");
    catalyst.color = QColor(250, 229, 136);
    catalyst.endsAct = 1;
    BeatData breakIn = RailFixture::beat(3, 620, int(eh));
    breakIn.title = QStringLiteral("Break Into Two");
    breakIn.color = QColor(181, 232, 223);
    f.beats = {opening, catalyst, breakIn};
    f.rail().actMarkers() = {{560.0, QColor(130, 151, 240)}, {2 * eh, QColor(161, 232, 123)}};
    f.rail().rebuildBeatTimingData();
    f.press(f.bodyPoint(100));
    f.release(f.bodyPoint(100));

    QImage shot(f.view->size(), QImage::Format_ARGB32_Premultiplied);
    f.view->render(&shot);
    QVERIFY(shot.save(QuillaneTest::artifactPath(QStringLiteral("beatrail_page.png"))));

    // The cards sit on the rail where the page view puts it.
    const QRectF rail = f.railRect(100);
    const QPointF card(rail.x() + 0.92 * rail.width(), f.viewY(150));
    QCOMPARE(shot.pixelColor(card.toPoint()), opening.color);
    const QPointF band(rail.x() + 0.1 * rail.width(), f.viewY(400));
    QCOMPARE(shot.pixelColor(band.toPoint()), QColor(130, 151, 240));
}

QUILLANE_TEST_MAIN(TestBeatRailPainting)
#include "tst_beatrailpainting.moc"
