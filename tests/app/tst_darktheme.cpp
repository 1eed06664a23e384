/*
 * Drives a real MainWindow through the light and dark themes and reads the outcome back from
 * grabbed pixels, style sheets, icons and the stored setting. The settings are cleared before each
 * test row, so a test that needs the dark theme from the start stores the flag before it builds
 * its window, while the others switch a light window by clicking the theme button or calling
 * toggleDarkMode(). The helpers find the widgets and sample them at fixed points, so the expected
 * RGB values hold only for those sample positions.
 */
#include "support/colorcontrast.h"
#include "support/testmain.h"

#include "model/applicationsettings.h"
#include "app/mainwindow.h"
#include "app/mainwindowstylesheets.h"
#include "model/screenplayeditor.h"
#include "view/horizontalruler.h"
#include "view/screenplayviewport.h"

#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QToolButton>

#include <memory>

// The theme switch: what it stores, how the pages and the chrome strips
// look after it, and the dark theme applied at start.
class TestDarkTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void switchingTwiceAndBack_data();
    void switchingTwiceAndBack();
    void darkLookIsTheSameEveryTime();
    void storedDarkThemeAppliesAtStart();
    void themeButtonIcons();
    void screenshotInDarkMode();
    void colorButtonsFadeWhenDisabled_data();
    void colorButtonsFadeWhenDisabled();
};

namespace {

// Plain pointers into a window's widget tree. The window owns the widgets, so a Strips must not
// outlive the MainWindow it was taken from.
struct Strips
{
    QWidget *menu = nullptr;
    QWidget *toolbar = nullptr;
    QWidget *ruler = nullptr;
};

Strips strips(MainWindow &window)
{
    // The toolbar and ruler strips are found by object name, which makes those names part of what
    // the tests rely on. The menu strip is reached as the parent of the menu bar, so the menu bar
    // has to stay a direct child of its strip.
    return {window.findChild<QMenuBar *>()->parentWidget(),
            window.findChild<QWidget *>(QStringLiteral("toolbarStrip")),
            window.findChild<QWidget *>(QStringLiteral("rulerStrip"))};
}

QPushButton *themeButton(MainWindow &window)
{
    return window.findChild<QPushButton *>(QStringLiteral("themeButton"));
}

// The colour a widget shows near its left edge, away from any control.
QColor stripColor(QWidget *strip)
{
    return strip->grab().toImage().pixelColor(2, 4);
}

// The page's paper, in the top margin of the first page.
QColor pageColor(MainWindow &window)
{
    ScreenplayViewport *view = window.viewport();
    const QImage image = view->grab().toImage();
    const double ratio = image.devicePixelRatio();
    // The page position is in widget units but the image is in device pixels, hence the factor.
    // With a page left edge of 100 and a ratio of 2, the sample is taken at x = 260, y = 60.
    return image.pixelColor(int((view->rulerPageLeft() + 30) * ratio), int(30 * ratio));
}

std::unique_ptr<MainWindow> shownWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->resize(1280, 900);
    window->show();
    // QVERIFY cannot be used here because it expands to a return without a value. A window that is
    // not exposed in time comes back as null, and the callers verify the pointer before going on.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

QImage iconImage(const QIcon &icon)
{
    // One fixed size and one pixel format for all icons, so that two results can be compared with
    // == and differ only when their pixels do.
    return icon.pixmap(QSize(17, 17)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestDarkTheme::init()
{
    // Qt Test calls init() before each test function and each data row. Several tests end with the
    // dark theme stored, while switchingTwiceAndBack() requires a light start.
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
}

void TestDarkTheme::switchingTwiceAndBack_data()
{
    // QFETCH looks the column up by this name and type, so both must match the line in the test.
    // The two rows run the same checks with the helper buttons in different places.
    QTest::addColumn<int>("helperLocation");
    QTest::newRow("helper buttons in the toolbar") << 0;
    QTest::newRow("helper buttons on the ruler") << 1;
}

void TestDarkTheme::switchingTwiceAndBack()
{
    QFETCH(int, helperLocation);
    // Stored before shownWindow() constructs the window, so that the location is already in place
    // when the window is built.
    ApplicationSettings().setHelperButtonsLocation(helperLocation);
    auto window = shownWindow();
    QVERIFY(window);
    const Strips strip = strips(*window);
    QVERIFY(strip.menu && strip.toolbar && strip.ruler);
    QPushButton *altRail = window->findChild<QPushButton *>(QStringLiteral("altRailButton"));
    auto *ruler = window->findChild<HorizontalRuler *>(QStringLiteral("ruler"));
    QVERIFY(altRail && ruler);
    QVERIFY(!window->isDarkMode());
    QCOMPARE(pageColor(*window), QColor(Qt::white));
    QCOMPARE(stripColor(strip.toolbar), QColor(235, 235, 235));
    // Kept for two comparisons: the dark icon has to differ from it, and the icon after switching
    // back has to equal it.
    const QImage lightAltIcon = iconImage(altRail->icon());

    themeButton(*window)->click();
    QVERIFY(window->isDarkMode());
    QVERIFY(window->property("darkMode").toBool());
    QVERIFY(ApplicationSettings().darkModeEnabled());
    QVERIFY(ruler->darkMode());
    QCOMPARE(pageColor(*window), QColor(52, 52, 52));
    QCOMPARE(stripColor(strip.menu), QColor(48, 48, 48));
    QCOMPARE(stripColor(strip.toolbar), QColor(52, 52, 52));
    QCOMPARE(stripColor(strip.ruler), QColor(58, 58, 58));
    QVERIFY(window->findChild<QMenuBar *>()->styleSheet().contains(
        QLatin1String("color: rgb(230,230,230)")));
    // Compared with what MainWindowStyleSheets returns, so this checks which sheet was chosen, and
    // the sheet's wording can change without touching the test.
    QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("zoomField"))->styleSheet(),
             MainWindowStyleSheets::zoomField(true));
    // Helper icons are drawn in the dark theme's grey.
    const QImage darkAltIcon = iconImage(altRail->icon());
    QVERIFY(darkAltIcon != lightAltIcon);
    int tinted = 0;
    for (int y = 0; y < darkAltIcon.height(); ++y) {
        for (int x = 0; x < darkAltIcon.width(); ++x) {
            const QColor c = darkAltIcon.pixelColor(x, y);
            // Faint edge pixels are skipped and the rest must lie within 3 of 184 in each channel:
            // 181 and 187 pass, 188 fails.
            if (c.alpha() > 100) {
                QVERIFY2(qAbs(c.red() - 184) <= 3 && qAbs(c.green() - 184) <= 3 &&
                             qAbs(c.blue() - 184) <= 3,
                         qPrintable(c.name()));
                ++tinted;
            }
        }
    }
    // Without this count an empty icon would pass, since the loop would have had no pixel to
    // check.
    QVERIFY(tinted > 10);
    QCOMPARE(altRail->styleSheet(), MainWindowStyleSheets::altRailButtonDark());

    themeButton(*window)->click();
    QVERIFY(!window->isDarkMode());
    QVERIFY(!ApplicationSettings().darkModeEnabled());
    QVERIFY(!ruler->darkMode());
    QCOMPARE(pageColor(*window), QColor(Qt::white));
    QCOMPARE(stripColor(strip.menu), QColor(242, 242, 242));
    QCOMPARE(stripColor(strip.toolbar), QColor(235, 235, 235));
    QCOMPARE(stripColor(strip.ruler), QColor(225, 225, 225));
    // Back in the light: the ALT rail button has its own icon again and the
    // zoom slider its light colours.
    QCOMPARE(iconImage(altRail->icon()), lightAltIcon);
    QCOMPARE(window->findChild<QSlider *>(QStringLiteral("zoomSlider"))->styleSheet(),
             MainWindowStyleSheets::zoomSlider(false));
    QCOMPARE(altRail->styleSheet(), MainWindowStyleSheets::helperButtonLight());
}

// Dark, light, dark: the chrome looks the same both times (tinting starts
// from the icons reloaded in the light, never from tinted ones).
void TestDarkTheme::darkLookIsTheSameEveryTime()
{
    auto window = shownWindow();
    QVERIFY(window);
    const Strips strip = strips(*window);
    // Grabs the same three widgets anew on each call. Comparing two lists compares the pictures
    // pair by pair, pixel for pixel.
    const auto chrome = [&] {
        return QList<QImage>{strip.menu->grab().toImage(), strip.toolbar->grab().toImage(),
                             strip.ruler->grab().toImage()};
    };
    window->viewport()->clearFocus(); // no caret blinking into the pictures
    themeButton(*window)->click();
    const QList<QImage> first = chrome();
    // This click goes back to light and the next one to dark again, so both pictures are taken in
    // the dark theme.
    themeButton(*window)->click();
    themeButton(*window)->click();
    QVERIFY(chrome() == first);
}

void TestDarkTheme::storedDarkThemeAppliesAtStart()
{
    ApplicationSettings().setDarkModeEnabled(true);
    // Built after the flag is stored and never shown: grab() renders a hidden widget too, so the
    // colours below can still be read.
    MainWindow window;
    QVERIFY(window.isDarkMode());
    QVERIFY(ApplicationSettings().darkModeEnabled());
    QCOMPARE(strips(window).toolbar->styleSheet(), MainWindowStyleSheets::toolbarStrip(true));
    // Every strip shows its dark colour, the menu strip too (its sheet is
    // replaced before the window is first shown).
    QCOMPARE(stripColor(strips(window).menu), QColor(48, 48, 48));
    QCOMPARE(stripColor(strips(window).toolbar), QColor(52, 52, 52));
    QCOMPARE(stripColor(strips(window).ruler), QColor(58, 58, 58));
    QVERIFY(window.findChild<HorizontalRuler *>(QStringLiteral("ruler"))->darkMode());

    // The switch itself: its place and look in the toolbar.
    QPushButton *button = themeButton(window);
    QCOMPARE(button->toolTip(), QStringLiteral("Switch light or dark mode"));
    QCOMPARE(button->size(), QSize(34, 34));
    QCOMPARE(button->iconSize(), QSize(24, 24));
    QCOMPARE(button->styleSheet(), MainWindowStyleSheets::toolbarButton(true));
}

// The icon is a disc with its left half black; the right half is white in
// the light theme and light grey in the dark.
void TestDarkTheme::themeButtonIcons()
{
    auto window = shownWindow();
    QVERIFY(window);
    // Asks the button for its icon on each call, because the switch may have given it a new one.
    const auto icon = [&] {
        return themeButton(*window)->icon().pixmap(QSize(20, 20)).toImage();
    };
    QImage light = icon();
    // In a 20 by 20 picture the middle is at x = 10, so x = 5 falls in the left half and x = 14 in
    // the right. The corner (0, 0) lies outside the disc and must be transparent.
    QCOMPARE(light.pixelColor(5, 10), QColor(Qt::black));
    QCOMPARE(light.pixelColor(14, 10), QColor(Qt::white));
    QCOMPARE(light.pixelColor(0, 0).alpha(), 0);
    themeButton(*window)->click();
    QImage dark = icon();
    QCOMPARE(dark.pixelColor(5, 10), QColor(Qt::black));
    QCOMPARE(dark.pixelColor(14, 10), QColor(230, 230, 230));
}

void TestDarkTheme::screenshotInDarkMode()
{
    ApplicationSettings().setDarkModeEnabled(true);
    auto window = shownWindow();
    QVERIFY(window);
    window->editor()->setScreenplayBlocks(
        {ScreenplayBlock(1, ScreenplayBlockType::SceneHeading,
                         QStringLiteral("EXT. HARBOUR WALL \u2014 NIGHT")),
         ScreenplayBlock(2, ScreenplayBlockType::Action,
                         QStringLiteral("Rain drums on the lamps. A rowing boat knocks against "
                                        "the steps.")),
         ScreenplayBlock(3, ScreenplayBlockType::Character, QStringLiteral("TESS")),
         ScreenplayBlock(4, ScreenplayBlockType::Dialogue,
                         QStringLiteral("Nobody rows out on a night like this."))});
    // Lets events queued by the new blocks be handled before the window is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    const QString file = QuillaneTest::artifactPath(QStringLiteral("mainwindow-dark.png"));
    QVERIFY(shot.save(file));
    qInfo("screenshot: %s", qPrintable(file));

    // Light script text on the dark page.
    ScreenplayViewport *view = window->viewport();
    // The shot covers the whole window, so viewport positions are shifted by the viewport's place
    // in it and then scaled to device pixels.
    const QPoint origin = view->mapTo(window.get(), QPoint(0, 0));
    const double ratio = shot.devicePixelRatio();
    int ink = 0;
    int paper = 0;
    // Samples every second pixel: 140 rows by 250 columns, 35000 points. The dark page colour, 52
    // in each channel, has grey value 52 and counts as paper. Values from 60 to 170, such as
    // blended glyph edges, count as neither.
    for (int y = 20; y < 300; y += 2) {
        for (int x = int(view->rulerPageLeft()); x < int(view->rulerPageLeft() + 500); x += 2) {
            const int gray = qGray(
                shot.pixelColor(int((origin.x() + x) * ratio), int((origin.y() + y) * ratio)).rgb());
            ink += gray > 170;
            paper += gray < 60;
        }
    }
    QVERIFY2(ink > 50, qPrintable(QString::number(ink)));
    QVERIFY2(paper > 5000, qPrintable(QString::number(paper)));
}

QUILLANE_TEST_MAIN(TestDarkTheme)
namespace {

// The letter's colour in a colour button's icon: its first opaque pixel
// above the colour bar.
QColor iconLetterColor(const QIcon &icon, QIcon::Mode mode)
{
    const QImage image = icon.pixmap(QSize(28, 28), mode).toImage();
    // Rows from 22 down are left out so that the bar is not taken for the letter. Demanding full
    // alpha skips blended edge pixels, and an icon without an opaque pixel there gives an invalid
    // colour.
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() == 255)
                return image.pixelColor(x, y);
        }
    }
    return QColor();
}

} // namespace

// A disabled colour button is paler against the toolbar than an enabled
// one, in either theme, as the letter buttons beside it are.
void TestDarkTheme::colorButtonsFadeWhenDisabled_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestDarkTheme::colorButtonsFadeWhenDisabled()
{
    QFETCH(bool, dark);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Starts from light because init() cleared the settings, so a single toggle is enough to reach
    // the dark theme.
    if (dark)
        window.toggleDarkMode();
    for (const char *tip : {"Text Color", "Highlight Color"}) {
        QToolButton *button = nullptr;
        // The buttons are told apart by tooltip. With no match the pointer stays null and the
        // check below fails; if several matched, the last would be used.
        for (QToolButton *candidate : window.findChildren<QToolButton *>()) {
            if (candidate->toolTip() == QLatin1String(tip))
                button = candidate;
        }
        QVERIFY(button);
        // A button's geometry is relative to its parent, so it is moved by the parent's place in
        // the window: a button at (40, 5) in a parent at (0, 30) is grabbed from (40, 35). Pixel
        // (1, 1) is near the button's corner and gives the background behind the letter.
        const QColor strip = window.grab(button->geometry().translated(button->parentWidget()->mapTo(&window, QPoint())))
                                 .toImage()
                                 .pixelColor(1, 1);
        const QColor enabled = iconLetterColor(button->icon(), QIcon::Normal);
        const QColor disabled = iconLetterColor(button->icon(), QIcon::Disabled);
        // Contrast against the background, not brightness, is compared, so one check serves dark
        // letters on a light strip and light letters on a dark one. Equal contrast fails, because
        // the disabled letter must be strictly weaker.
        QVERIFY2(QuillaneTest::contrast(disabled, strip) < QuillaneTest::contrast(enabled, strip),
                 qPrintable(QStringLiteral("%1: %2 / %3 on %4")
                                .arg(QLatin1String(tip), enabled.name(), disabled.name(), strip.name())));
    }
}

#include "tst_darktheme.moc"
