#include "support/testmain.h"
#include "support/virtualx.h"

#include <QDir>
#include <QImage>
#include <QProcess>

// Starts the real program in a virtual X display, as the run command does,
// and photographs the screen: the main window must show a white page on
// the grey desk.
class TestRunScreenshot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programShowsAPage();
};

namespace {

// Share of pixels in the rectangle that are (nearly) white.
double whiteShare(const QImage &image, const QRect &rect)
{
    int white = 0;
    int total = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 4) {
        for (int x = rect.left(); x <= rect.right(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            white += c.red() > 245 && c.green() > 245 && c.blue() > 245;
            ++total;
        }
    }
    return total ? double(white) / total : 0.0;
}

} // namespace

void TestRunScreenshot::programShowsAPage()
{
    const QString missing = VirtualX::missingTools({QStringLiteral("xvfb-run"), QStringLiteral("import")});
    QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(": missing; the install step brings them")));

    const QString shot = QuillaneTest::artifactPath(QStringLiteral("quillane-window.png"));
    QFile::remove(shot);
    // The program runs with the test's private home, so no real settings
    // or word files are touched; the photograph waits until it is up.
    const QString script = QStringLiteral(
        "\"$0\" & pid=$!; sleep 6; import -window root \"$1\"; status=$?; kill $pid; wait $pid; exit $status");
    QProcess process;
    QVERIFY(VirtualX::startScript(process, script, {QuillaneTest::appBinaryPath(), shot}));
    QVERIFY(process.waitForFinished(120000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

    const QImage image(shot);
    QVERIFY2(!image.isNull(), qPrintable(shot));
    QCOMPARE(image.size(), QSize(1400, 1000));
    // The window is centred on the screen and the page in the window: the
    // middle of the screen is paper, the far sides are the grey desk or the
    // empty screen around the window.
    QVERIFY(whiteShare(image, QRect(600, 300, 200, 400)) > 0.9);
    QVERIFY(whiteShare(image, QRect(0, 300, 60, 400)) < 0.1);

    // The program sets only its application name, so its data (the crash
    // folder among them) live in a folder named after it alone.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    QVERIFY2(QDir(data + QStringLiteral("/Quillane/crash")).exists(), qPrintable(data));
    QVERIFY(!QDir(data + QStringLiteral("/Quillane/Quillane")).exists());
}

QUILLANE_TEST_MAIN(TestRunScreenshot)
#include "tst_runscreenshot.moc"
