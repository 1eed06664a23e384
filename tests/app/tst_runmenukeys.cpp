#include "support/testmain.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

// Starts the real program on a virtual X display without a window manager
// and presses Alt+H as a writer would right after start-up, with the page
// focused: the Help menu opens (Return then opens its first page), instead
// of the key reaching the page as a typed "h".
class TestRunMenuKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void altHOpensTheHelpMenuFromThePage();
};

namespace {

// Exit 3: the window never showed; exit 5: no help page after Alt+H, Return.
const char *kScript = R"(
"$0" & pid=$!
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
for i in $(seq 1 300); do shown '^Quillane 2$' && break; sleep 0.1; done
shown '^Quillane 2$' || { kill $pid; exit 3; }
sleep 1
xdotool key alt+h
sleep 0.5
xdotool key Return
found=
for i in $(seq 1 50); do shown '^Quillane Overview$' && { found=1; break; }; sleep 0.1; done
import -window root "$1"
kill $pid; wait $pid
[ -n "$found" ] || exit 5
exit 0
)";

} // namespace

void TestRunMenuKeys::altHOpensTheHelpMenuFromThePage()
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xvfbRun.isEmpty() && !xdotool.isEmpty(), "xvfb-run and xdotool come with the install step");

    const QString shot = QuillaneTest::artifactPath(QStringLiteral("alt-h-help.png"));
    QFile::remove(shot);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1400x1000x24"),
                            QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kScript),
                            QuillaneTest::appBinaryPath(), shot});
    QVERIFY(process.waitForFinished(120000));
    QVERIFY2(process.exitCode() != 3, "the main window did not show");
    QVERIFY2(process.exitCode() == 0,
             qPrintable(QStringLiteral("Alt+H, Return opened no help page (see %1)").arg(shot)));
}

QUILLANE_TEST_MAIN(TestRunMenuKeys)
#include "tst_runmenukeys.moc"
