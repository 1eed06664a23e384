/*
 * Drives a KeyboardHelper panel with synthetic mouse events and checks its rows of text, its
 * resize grip, its dragging and the scaling of its card. init builds a fresh host and panel for
 * each test, at the fixed position and size that the expected geometries are worked out from. The
 * mouse tests follow press, move and release and count geometryChanged, while the drawing tests
 * grab the panel and search the image for dark pixels.
 */
#include "support/testmain.h"

#include "view/keyboardhelper.h"

#include <QImage>
#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global position is worked out from where the widget is at the time of sending. A move
    // sent after the panel has shifted would therefore start from its new place, so the local
    // points in a sequence must allow for that.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Whether any dark text pixel lies in the band of rows [top, bottom).
bool hasTextIn(const QImage &image, int top, int bottom)
{
    // The band is clamped to the image, so a range that runs past an edge is cut short instead of
    // reading invalid pixels. A band wholly outside the image gives false.
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        // The first 18 and last 40 columns are skipped, so dark pixels near the sides do not count
        // as text.
        for (int x = 18; x < image.width() - 40; ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                return true;
        }
    }
    return false;
}

} // namespace

class TestKeyboardHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsReadAsTwoColumns();
    void newPanel();
    void gripSquare_data();
    void gripSquare();
    void resizeStopsAtTheFloor();
    void dragMovesAndClickReports();
    void otherButtonsNeitherDragNorResize();
    void emptyBlocksNoteShowsWhenTaller();
    void cardFitsThePanel_data();
    void cardFitsThePanel();

private:
    std::unique_ptr<QWidget> m_host;
    KeyboardHelper *m_helper = nullptr;
};

void TestKeyboardHelper::init()
{
    // The host owns the panel as its parent, so m_helper is a plain pointer that is valid until
    // cleanup resets m_host.
    m_host = std::make_unique<QWidget>();
    m_host->resize(900, 900);
    m_helper = new KeyboardHelper(m_host.get());
    // The geometry tests expect this start: position (50, 60) with the panel's own size of 300 by
    // 390.
    m_helper->move(50, 60);
    m_host->show();
}

void TestKeyboardHelper::cleanup()
{
    m_host.reset();
}

void TestKeyboardHelper::rowsReadAsTwoColumns()
{
    const QList<KeyboardHelper::TextRow> &rows = KeyboardHelper::textRows();
    // The size is checked first because the fixed indexes below, up to 21, rely on it.
    QCOMPARE(rows.size(), 25);
    QStringList shortcuts;
    for (const KeyboardHelper::TextRow &row : rows) {
        QVERIFY(row.x == 18 || row.x == 85);
        // Rows down to y 126 are the shortcut table: five pairs of key and meaning, indexes 0 to
        // 9. The heading at index 10 comes after them.
        if (row.y <= 126)
            shortcuts.append(row.text);
    }
    QCOMPARE(shortcuts,
             (QStringList{"Ctrl+A", "Action", "Ctrl+H", "Scene Heading", "Ctrl+T", "Transition",
                          "Ctrl+D", "Character -> Dialogue", "Ctrl+P", "Parenthetical"}));
    // Keys are bold in the shortcut rows, regular in the behaviour rows.
    QVERIFY(rows.at(0).bold);
    QVERIFY(!rows.at(1).bold);
    QCOMPARE(rows.at(10).text, QStringLiteral("Keyboard behavior in block types:"));
    QVERIFY(rows.at(10).bold);
    QCOMPARE(rows.at(12).text, QStringLiteral("Enter"));
    QVERIFY(!rows.at(12).bold);
    QCOMPARE(rows.at(20).text, QStringLiteral("Enter"));
    QCOMPARE(rows.at(21).text, QStringLiteral("Scene Heading"));
    QCOMPARE(rows.at(21).y, 354);
    QCOMPARE(rows.last().text, QStringLiteral("block type while preserving proper formatting."));
    QCOMPARE(rows.last().y, 433);
}

void TestKeyboardHelper::newPanel()
{
    QCOMPARE(m_helper->size(), QSize(300, 390));
    QVERIFY(m_helper->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(m_helper->hasMouseTracking());
    QVERIFY(m_helper->windowFlags() & Qt::FramelessWindowHint);
}

void TestKeyboardHelper::gripSquare_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("grip");
    // The grip is the bottom right 42-pixel square: 300 - 42 = 258 and 390 - 42 = 348, both
    // inclusive. The two failing rows each miss by one pixel on a single axis, so both coordinates
    // have to be inside.
    QTest::newRow("inner corner") << QPoint(258, 348) << true;
    QTest::newRow("outer corner") << QPoint(299, 389) << true;
    QTest::newRow("left of it") << QPoint(257, 389) << false;
    QTest::newRow("above it") << QPoint(299, 347) << false;
}

void TestKeyboardHelper::gripSquare()
{
    QFETCH(QPoint, point);
    QFETCH(bool, grip);
    QCOMPARE(m_helper->overResizeGrip(point), grip);
}

void TestKeyboardHelper::resizeStopsAtTheFloor()
{
    QSignalSpy geometry(m_helper, &KeyboardHelper::geometryChanged);
    sendMouse(m_helper, QEvent::MouseButtonPress, QPoint(258, 348), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(m_helper, QEvent::MouseMove, QPoint(278, 398), Qt::NoButton, Qt::LeftButton);
    // The pointer went 20 right and 50 down from the press, so 300 by 390 becomes 320 by 440.
    QCOMPARE(m_helper->size(), QSize(320, 440));
    sendMouse(m_helper, QEvent::MouseMove, QPoint(-500, -500), Qt::NoButton, Qt::LeftButton);
    // The pointer is now far beyond the top left corner, which would give a negative size, so the
    // minimum of 180 by 120 takes over. The position stays put because the grip moves just the
    // right and bottom edges.
    QCOMPARE(m_helper->size(), QSize(180, 120));
    QCOMPARE(m_helper->pos(), QPoint(50, 60));
    sendMouse(m_helper, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    // Two moves resized the panel, yet there is a single report: the signal comes on release, with
    // the final geometry.
    QCOMPARE(geometry.count(), 1);
    QCOMPARE(geometry.first().first().toRect(), QRect(50, 60, 180, 120));
}

void TestKeyboardHelper::dragMovesAndClickReports()
{
    QSignalSpy geometry(m_helper, &KeyboardHelper::geometryChanged);
    // (257, 389) lies just left of the grip: a drag.
    sendMouse(m_helper, QEvent::MouseButtonPress, QPoint(257, 389), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(m_helper, QEvent::MouseButtonRelease, QPoint(257, 389), Qt::LeftButton,
              Qt::NoButton);
    // A press and release without movement still reports, with the geometry unchanged.
    QCOMPARE(geometry.count(), 1);
    QCOMPARE(geometry.first().first().toRect(), QRect(50, 60, 300, 390));

    sendMouse(m_helper, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(m_helper, QEvent::MouseMove, QPoint(130, 80), Qt::NoButton, Qt::LeftButton);
    // The pointer went 30 right and 20 up, so (50, 60) becomes (80, 40) while the size is kept.
    QCOMPARE(m_helper->pos(), QPoint(80, 40));
    QCOMPARE(m_helper->size(), QSize(300, 390));
    sendMouse(m_helper, QEvent::MouseButtonRelease, QPoint(130, 80), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(geometry.count(), 2);
}

void TestKeyboardHelper::otherButtonsNeitherDragNorResize()
{
    QSignalSpy geometry(m_helper, &KeyboardHelper::geometryChanged);
    // The point lies inside the grip, so a left press here would have started a resize.
    sendMouse(m_helper, QEvent::MouseButtonPress, QPoint(290, 380), Qt::RightButton,
              Qt::RightButton);
    sendMouse(m_helper, QEvent::MouseMove, QPoint(350, 450), Qt::NoButton, Qt::RightButton);
    QCOMPARE(m_helper->geometry(), QRect(50, 60, 300, 390));
    sendMouse(m_helper, QEvent::MouseButtonRelease, QPoint(350, 450), Qt::RightButton,
              Qt::NoButton);
    // Every release reports, whichever button.
    QCOMPARE(geometry.count(), 1);
}

void TestKeyboardHelper::emptyBlocksNoteShowsWhenTaller()
{
    // Big enough for the whole card: it is drawn at its full size.
    const QSizeF content = m_helper->contentSize();
    // The sizes are rounded up and 4 pixels added for the strip that cardFitsThePanel keeps free
    // at the right and bottom. Rounding down could push the scale below 1, and the fixed rows
    // checked below would no longer match.
    m_helper->resize(int(std::ceil(content.width())) + 4, int(std::ceil(content.height())) + 4);
    QCOMPARE(m_helper->contentScale(), 1.0);
    const QImage image = m_helper->grab().toImage();
    QVERIFY(hasTextIn(image, 20, 40));   // "Ctrl+A  Action"
    // These rows lie below the default height of 390, so the panel has to be enlarged before they
    // can be seen at full scale.
    QVERIFY(hasTextIn(image, 402, 418)); // "Any empty block may be changed to another"
    QVERIFY(hasTextIn(image, 421, 437));
}

void TestKeyboardHelper::cardFitsThePanel_data()
{
    QTest::addColumn<QSize>("size");
    // The sizes cover the default, the minimum, and one shape limited by its width and one by its
    // height.
    QTest::newRow("default") << QSize(300, 390);
    QTest::newRow("floor") << QSize(180, 120);
    QTest::newRow("narrow and tall") << QSize(200, 700);
    QTest::newRow("wide and low") << QSize(700, 200);
}

void TestKeyboardHelper::cardFitsThePanel()
{
    // At any size every line of the card, the "Empty blocks" note too, is
    // drawn inside the panel's body and none runs out over what lies below.
    QFETCH(QSize, size);
    m_helper->resize(size);
    const QImage image = m_helper->grab().toImage();
    const int bodyRight = size.width() - 4;
    const int bodyBottom = size.height() - 4;
    // Starting at -1 makes a panel without any ink fail the last check, since int(380 * scale) is
    // never below 0.
    int lowestInk = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A fully transparent pixel has zero colour channels and would pass as black, so alpha
            // is tested as well as darkness.
            if (qAlpha(pixel) < 200 || qGray(pixel) >= 100)
                continue;
            QVERIFY2(x < bodyRight && y < bodyBottom, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
            lowestInk = std::max(lowestInk, y);
        }
    }
    // The note is there (its heading at least, at the smallest sizes), where
    // the scaled card puts it.
    const double scale = m_helper->contentScale();
    QVERIFY(scale <= 1.0);
    // The limit shrinks with the card: at a scale of 0.5 the lowest ink must reach row 190 or
    // beyond.
    QVERIFY2(lowestInk >= int(380 * scale), qPrintable(QString::number(lowestInk)));
}

QUILLANE_TEST_MAIN(TestKeyboardHelper)
#include "tst_keyboardhelper.moc"
