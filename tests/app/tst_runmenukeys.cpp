#include "support/testmain.h"
#include "support/virtualx.h"

#include <QFile>
#include <QProcess>

// Starts the real program on a virtual X display without a window manager
// and presses Alt+H as a writer would right after start-up, with the page
// focused: the Help menu opens (Return then opens its first page), instead
// of the key reaching the page as a typed "h". The same again once the help
// page is closed.
class TestRunMenuKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void altHOpensTheHelpMenuFromThePage();
};

namespace {

// Exit 3: the window never showed; exit 5: no help page after the first
// Alt+H, Return; exit 6: the help page did not close on Escape; exit 7: no
// help page after the second.
const char *kScript = R"(
"$0" & pid=$!
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
waitFor() { for i in $(seq 1 50); do shown "$1" && return 0; sleep 0.1; done; return 1; }
helpFromKeys() { xdotool key alt+h; sleep 0.5; xdotool key Return; waitFor '^Quillane Overview$'; }
quit() { import -window root "$1"; kill $pid; wait $pid; exit $2; }
for i in $(seq 1 300); do shown '^Quillane 2$' && break; sleep 0.1; done
shown '^Quillane 2$' || { kill $pid; exit 3; }
sleep 1
helpFromKeys || quit "$1" 5
xdotool key Escape
sleep 0.5
shown '^Quillane Overview$' && quit "$1" 6
helpFromKeys || quit "$1" 7
quit "$1" 0
)";

} // namespace

void TestRunMenuKeys::altHOpensTheHelpMenuFromThePage()
{
    const QString missing = VirtualX::missingTools({QStringLiteral("xvfb-run"), QStringLiteral("xdotool")});
    QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(": missing; the install step brings them")));

    const QString shot = QuillaneTest::artifactPath(QStringLiteral("alt-h-help.png"));
    QFile::remove(shot);
    QProcess process;
    QVERIFY(VirtualX::startScript(process, QString::fromLatin1(kScript), {QuillaneTest::appBinaryPath(), shot}));
    QVERIFY(process.waitForFinished(120000));
    QVERIFY2(process.exitCode() != 3, "the main window did not show");
    QVERIFY2(process.exitCode() != 5,
             qPrintable(QStringLiteral("Alt+H, Return after start-up opened no help page (see %1)").arg(shot)));
    QVERIFY2(process.exitCode() != 6, "Escape did not close the help page");
    QVERIFY2(process.exitCode() == 0,
             qPrintable(QStringLiteral("Alt+H, Return after a dialog opened no help page (see %1)").arg(shot)));
}

QUILLANE_TEST_MAIN(TestRunMenuKeys)
#include "tst_runmenukeys.moc"
