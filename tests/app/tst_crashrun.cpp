#include "support/testmain.h"
#include "support/virtualx.h"

#include "loopbackhttpserver.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

// The crash reporter end to end, on the real program: it is killed with
// SIGSEGV and must leave a report; started again under a virtual X display
// it offers the report, and "Send Report" (pressed by the test through the
// X server) posts it to a loopback server that the test runs.
class TestCrashRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashLeavesAReportThatTheNextStartSends();
};

namespace {

// A private home for the program, so the report lands in a folder of this
// test and no real settings are touched.
QProcessEnvironment programEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    QDir().mkpath(root + QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return env;
}

void noCoreFiles(QProcess &process)
{
    process.setChildProcessModifier([] {
        const rlimit none = {0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
}

// The program's crash folder: wherever its data folder is, the marker shows it.
QString findCrashFolder(const QString &root)
{
    QDirIterator it(root + QStringLiteral("/data"), {QStringLiteral("session-running")},
                    QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QFileInfo(it.next()).absolutePath() : QString();
}

// Presses Return on the prompt ("Send Report" is its accept button), then
// waits for the result box that follows the answer and closes it too.
const char *kAnswerScript = R"(
"$0" & pid=$!
visibleBox() { xdotool search --onlyvisible --name '^Crash Report$' 2>/dev/null | grep -vx "$1" | head -n 1; }
waitBox() { for i in $(seq 1 300); do w=$(visibleBox "$1"); [ -n "$w" ] && { echo "$w"; return 0; }; sleep 0.1; done; return 1; }
prompt=$(waitBox none) || { kill $pid; exit 3; }
sleep 1
import -window root "$1"
xdotool windowfocus --sync "$prompt" key Return
result=$(waitBox "$prompt") || { kill $pid; exit 4; }
sleep 1
import -window root "$2"
xdotool windowfocus --sync "$result" key Return
sleep 1
kill $pid; wait $pid
exit 0
)";

} // namespace

void TestCrashRun::crashLeavesAReportThatTheNextStartSends()
{
    const QString missing =
        VirtualX::missingTools({QStringLiteral("xvfb-run"), QStringLiteral("xdotool"), QStringLiteral("import")});
    QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(": missing; the install step brings them")));
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QProcessEnvironment env = programEnvironment(root.path());

    // 1. A run under the offscreen platform, killed as a crash would kill it.
    QProcess first;
    QProcessEnvironment offscreen = env;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(offscreen);
    first.setWorkingDirectory(root.path());
    noCoreFiles(first);
    first.start(QuillaneTest::appBinaryPath(), {});
    QVERIFY(first.waitForStarted());
    QString folder;
    QTRY_VERIFY_WITH_TIMEOUT(!(folder = findCrashFolder(root.path())).isEmpty(), 30000);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/crash-report.txt")));
    QCOMPARE(::kill(pid_t(first.processId()), SIGSEGV), 0);
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitStatus(), QProcess::CrashExit);
    QCOMPARE(first.exitCode(), int(SIGSEGV));

    QFile reportFile(folder + QStringLiteral("/crash-report.txt"));
    QVERIFY(reportFile.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(reportFile.readAll());
    reportFile.close();
    const QStringList lines = report.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 10); // nine lines, each with its line end
    QCOMPARE(lines.at(0), QStringLiteral("Quillane Crash Report"));
    QCOMPARE(lines.at(1), QString());
    QCOMPARE(lines.at(2), QStringLiteral("Version: 0.1.93.0"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Date: \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ UTC$"))
                 .match(lines.at(3))
                 .hasMatch(),
             qPrintable(lines.at(3)));
    const QDateTime date =
        QDateTime::fromString(lines.at(3).mid(6, 20), Qt::ISODate);
    QVERIFY(qAbs(date.secsTo(QDateTime::currentDateTimeUtc())) < 120);
    QCOMPARE(lines.at(4), QStringLiteral("Operating System: ") + QSysInfo::prettyProductName());
    QCOMPARE(lines.at(5), QStringLiteral("Architecture: ") + QSysInfo::currentCpuArchitecture());
    QCOMPARE(lines.at(6), QStringLiteral("Qt Version: ") + QString::fromLatin1(qVersion()));
    QCOMPARE(lines.at(7), QStringLiteral("Exception Code: 0xB"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Exception Address: 0x[1-9A-F][0-9A-F]*$"))
                 .match(lines.at(8))
                 .hasMatch(),
             qPrintable(lines.at(8)));
    QCOMPARE(lines.at(9), QString());

    // 2. The next start, on a virtual X display so that the prompt can be
    // answered with a key press; the service is the test's loopback server.
    LoopbackHttpServer server;
    server.answer(200, R"({"success":true,"message":"Received."})");
    {
        QSettings settings(root.path() + QStringLiteral("/config/Quillane/Quillane.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("CrashReport/Endpoint"), server.baseUrl());
    }
    const QString promptShot = QuillaneTest::artifactPath(QStringLiteral("crash-prompt.png"));
    const QString resultShot = QuillaneTest::artifactPath(QStringLiteral("crash-report-sent.png"));
    QFile::remove(promptShot);
    QFile::remove(resultShot);
    QProcess second;
    second.setWorkingDirectory(root.path());
    noCoreFiles(second);
    QVERIFY(VirtualX::startScript(second, QString::fromLatin1(kAnswerScript),
                                  {QuillaneTest::appBinaryPath(), promptShot, resultShot},
                                  QStringLiteral("1280x900x24"), env));
    QVERIFY(second.waitForStarted());
    // The event loop keeps running meanwhile, so the server can answer.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 120000);
    QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
             second.readAllStandardError().constData());

    QCOMPARE(server.requests().size(), 1);
    checkCrashReportPost(server.requests().first(), QStringLiteral("0.1.93.0"), report);
    if (QTest::currentTestFailed())
        return;
    // A successful send removes the report, so the start after asks nothing.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/crash-report.txt")));
    QVERIFY(QFile::exists(promptShot));
    QVERIFY(QFile::exists(resultShot));
}

QUILLANE_TEST_MAIN(TestCrashRun)
#include "tst_crashrun.moc"
