#include "support/testmain.h"

#include "app/mainwindow.h"
#include "model/screenplayeditor.h"
#include "view/screenplayviewport.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSettings>

// Shows the main window as a user first sees it, with a short scene typed
// in, and keeps a picture of it (mainwindow.png) in the build tree's test
// artifacts.
class TestMainWindowScreenshot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowShowsAPage();
};

void TestMainWindowScreenshot::windowShowsAPage()
{
    QSettings(QStringLiteral("Quillane"), QStringLiteral("Quillane")).clear();
    MainWindow window;
    window.resize(1280, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWidget *page = window.viewport();
    window.editor()->setScreenplayBlocks(
        {ScreenplayBlock(1, ScreenplayBlockType::SceneHeading,
                         QStringLiteral("INT. LIGHTHOUSE \u2014 NIGHT")),
         ScreenplayBlock(2, ScreenplayBlockType::Action,
                         QStringLiteral("The lamp turns slowly above a sleeping keeper.")),
         ScreenplayBlock(3, ScreenplayBlockType::Character, QStringLiteral("MARA")),
         ScreenplayBlock(4, ScreenplayBlockType::Dialogue,
                         QStringLiteral("Wake up. There is a ship on the rocks."))});
    // Typing goes through the page view like a writer's keys.
    window.editor()->setCursorPosition(3, window.editor()->screenplayBlocks().at(3).text().size());
    QTest::keyClicks(page, QStringLiteral(" Now"));
    QCoreApplication::processEvents();

    const QImage shot = window.grab().toImage();
    const QString file = QuillaneTest::artifactPath(QStringLiteral("mainwindow.png"));
    QVERIFY(shot.save(file));
    qInfo("screenshot: %s", qPrintable(file));

    // The page column in the middle of the view is white paper with dark
    // script text on it; the desk around it is not white.
    const QRect view(page->mapTo(&window, QPoint(0, 0)), page->size());
    const double ratio = shot.devicePixelRatio();
    const auto at = [&](int x, int y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
    int paper = 0;
    int ink = 0;
    for (int y = view.top() + 20; y < view.bottom() - 20; y += 3) {
        for (int x = view.center().x() - 200; x < view.center().x() + 200; x += 3) {
            const int gray = qGray(at(x, y).rgb());
            if (gray > 245)
                ++paper;
            else if (gray < 110)
                ++ink;
        }
    }
    QVERIFY2(paper > 1000, qPrintable(QStringLiteral("paper pixels: %1").arg(paper)));
    QVERIFY2(ink > 20, qPrintable(QStringLiteral("ink pixels: %1").arg(ink)));
    QVERIFY(qGray(at(view.left() + 5, view.top() + 200).rgb()) < 245);
    QCOMPARE(window.editor()->screenplayBlocks().size(), 4);
    QVERIFY(window.editor()->screenplayBlocks().at(3).text().endsWith(QStringLiteral(" Now")));
}

QUILLANE_TEST_MAIN(TestMainWindowScreenshot)
#include "tst_mainwindowscreenshot.moc"
