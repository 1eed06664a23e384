/*
 * Exercises crash reporting from the formatted text through the files on disk and the HTTP upload
 * to the start-up dialogs, with real files and a loopback server. A typical test writes a report,
 * points the endpoint setting at a server, then starts a send or the prompt. Send results arrive
 * through a callback into a SendResult, while dialogs are answered by timers that poll for the
 * active modal widget. The answer to the start-up prompt must be queued before the prompt is
 * opened, because the call that shows it returns only after it is answered. Settings and files are
 * shared between tests, so init() resets them.
 */
#include "support/testmain.h"

#include "model/applicationsettings.h"
#include "app/crashreporter.h"
#include "app/crashreportupload.h"
#include "app/fatalsignalhook.h"
#include "loopbackhttpserver.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

// The crash report's files, its upload to a loopback server, and the
// start-up prompt with its viewer and result boxes.
class TestCrashReporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void reportLinesFollowTheSignal_data();
    void reportLinesFollowTheSignal();
    void reportFormatNeverOverrunsItsBuffer();
    void filesLiveInTheCrashFolder();
    void reportFileStates_data();
    void reportFileStates();
    void hugeReportIsSentCutShort();
    void requestUrl_data();
    void requestUrl();
    void unusableEndpointSendsNothing_data();
    void unusableEndpointSendsNothing();
    void replies_data();
    void replies();
    void unreachableServerGivesTheNetworkError();
    void redirectIsNotFollowed_data();
    void redirectIsNotFollowed();
    void closedConnectionSendsTheReportOnce();
    void endlessAnswerIsNotReadWhole();
    void promptWithoutReportShowsNothing_data();
    void promptWithoutReportShowsNothing();
    void promptDontSendDeletesTheReport();
    void promptViewShowsTheReportAndKeepsIt();
    void promptWithoutServerOffersNoSend();
    void reportKeptWithoutServerIsNotOfferedAgain();
    void promptSendSucceeds();
    void promptSendFailureShowsTheReasonAsPlainText();
};

namespace {

// Plain ASCII, so its byte count equals its character count. The viewer and the posted JSON are
// both compared with this whole text, final line feed included.
const QByteArray kReport = "Quillane Crash Report\n\nVersion: 0.1.93.0\n"
                           "Date: 2024-05-06T07:08:09Z UTC\nOperating System: Test\n"
                           "Architecture: x86_64\nQt Version: 6.4.2\nException Code: 0xB\n"
                           "Exception Address: 0x4010AF\n";

// Creates the folder first, because init() removes it. The file is flushed and closed when it goes
// out of scope, so the report is complete on disk when this returns.
void writeReport(const QByteArray &content)
{
    QDir().mkpath(CrashReporter::crashDirectoryPath());
    QFile file(CrashReporter::crashReportPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// `called` tells a send that is still waiting from one that has failed, since `success` is false
// in both cases.
struct SendResult
{
    bool called = false;
    bool success = false;
    QString message;
};

// The callback holds a reference, so `result` must outlive the send it is passed to.
CrashReporter::SendCallback recordInto(SendResult &result)
{
    return [&result](bool success, const QString &message) {
        result = {true, success, message};
    };
}

// Calls `act` on the first modal widget it accepts, polling the event loop
// for a few seconds; `act` returns false for widgets it does not want.
void pollModal(std::function<bool(QWidget *)> act, int tries)
{
    // The timer also fires inside the event loop of an open dialog, which is how a dialog gets
    // answered while the code that opened it is still blocked. One step queues the next, and a
    // last look is taken when `tries` is 0, so 5 tries mean six looks about 10 ms apart.
    QTimer::singleShot(10, qApp, [act, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        if ((modal && act(modal)) || tries == 0) {
            // Reached both when the widget was handled and when the tries ran out, so the
            // expectAnswer() in onModal() is matched by one answerDone() either way.
            QuillaneTest::ModalGuard::answerDone();
            return;
        }
        pollModal(act, tries - 1);
    });
}

// Returns at once and does its work from the event loop. Whatever `act` captures by reference must
// stay alive until the polling ends, which with 500 tries is roughly five seconds.
void onModal(std::function<bool(QWidget *)> act, int tries = 500)
{
    QuillaneTest::ModalGuard::expectAnswer();
    pollModal(std::move(act), tries);
}

// Compares the text exactly, with no handling of mnemonic ampersands, and returns null when the
// box has no such button.
QAbstractButton *button(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Answers the start-up prompt with `choice` and tells what it showed.
struct Prompt
{
    // Stays false when the polling ran out before a matching box appeared, so tests check it
    // before trusting the other fields.
    bool seen = false;
    QString title, text, informative;
    // Entries have the form "text:role", with the role as its enum number, and are sorted.
    QStringList buttons;
    // Empty when the box has no default button.
    QString defaultButton;
};

void answerPrompt(const QString &choice, Prompt &prompt)
{
    onModal([choice, &prompt](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Returning false leaves the box open and keeps the polling going, so a message box
        // lacking the wanted button is never answered by mistake.
        if (!box || !button(box, choice))
            return false;
        // The empty braces stand for `buttons`, which the loop below fills in.
        prompt = {true, box->windowTitle(), box->text(), box->informativeText(), {},
                  box->defaultButton() ? box->defaultButton()->text() : QString()};
        // buttons() is in the platform's layout order, not the order added.
        for (QAbstractButton *b : box->buttons())
            prompt.buttons << b->text() + QLatin1Char(':') +
                                  QString::number(int(box->buttonRole(b)));
        // Sorting makes the list independent of the platform's order, so tests can compare it with
        // a fixed one: Don't Send, Send Report, View Report.
        prompt.buttons.sort();
        // Clicked last, because the click closes the box whose contents were just recorded.
        button(box, choice)->click();
        return true;
    });
}

// The defaults for `format` and `icon` differ from the values the tests expect, so a box that was
// never seen cannot pass those checks.
struct ResultBox
{
    bool seen = false;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Whether the report file was on disk while the box was showing, which a check made after
    // closing it could not tell.
    bool reportExisted = false;
};

// Closes the next result box (any message box with a single Ok button).
void answerResultBox(ResultBox &result)
{
    onModal([&result](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // The start-up prompt has no Ok button, so this poll passes over it. That lets a test
        // queue this answer together with the one for the prompt.
        if (!box || !box->button(QMessageBox::Ok))
            return false;
        result = {true, box->text(), box->textFormat(), box->icon(),
                  QFile::exists(CrashReporter::crashReportPath())};
        box->button(QMessageBox::Ok)->click();
        return true;
    });
}

void closeViewer()
{
    onModal([](QWidget *modal) {
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        // A message box has a button box of its own, so the text view is what identifies the
        // viewer.
        if (!buttons || !modal->findChild<QPlainTextEdit *>())
            return false;
        buttons->button(QDialogButtonBox::Close)->click();
        return true;
    });
}

// Closes any box that shows and names it in `unexpected`: the test wants none.
void expectNoPrompt(QString &unexpected)
{
    // Takes whatever modal widget comes first. Six looks at 10 ms end after about 60 ms, inside
    // the 100 ms the callers wait, so the poll is over while `unexpected` still exists.
    onModal(
        [&unexpected](QWidget *modal) {
            unexpected = modal->windowTitle();
            modal->close();
            return true;
        },
        5);
}

// Sends the usual report to the loopback server and waits for the answer.
void sendReportTo(const LoopbackHttpServer &server, SendResult &result)
{
    writeReport(kReport);
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());
    CrashReporter::sendCrashReport(recordInto(result));
    // A timeout here leaves only this helper and not the test that called it, which is why the
    // callers check `result.called` once more.
    QTRY_VERIFY_WITH_TIMEOUT(result.called, 30000);
}

} // namespace

// Qt Test runs this before each test function and again before each data row, so no row sees the
// files or settings of the one before.
void TestCrashReporter::init()
{
    QDir(CrashReporter::crashDirectoryPath()).removeRecursively();
    // With no endpoint there is no server to send to. Tests that want an upload set one
    // themselves.
    ApplicationSettings().setCrashReportEndpoint(QString());
    // A remembered report would keep the prompt from showing in a later test, since most tests
    // write the same text.
    ApplicationSettings().setKeptCrashReport(QString());
    // Undoes the short timeout that replies() sets.
    CrashReporter::setTransferTimeout(30000);
}

void TestCrashReporter::reportLinesFollowTheSignal_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<quint64>("address");
    QTest::addColumn<QString>("codeText");
    QTest::addColumn<QString>("addressText");
    // Signal 11 is B in hexadecimal. The code and address are written in capitals without leading
    // zeros.
    QTest::newRow("epoch, SIGSEGV") << qint64(0) << quint32(11) << quint64(0x401000) << "B"
                                    << "401000";
    // 951782400 is the start of 29 February 2000 and 86399 seconds more make it 23:59:59. The year
    // is divisible by 400 and so has a leap day. Address 0 must still print one digit.
    QTest::newRow("leap day, access violation")
        << qint64(951782400 + 86399) << quint32(0xC0000005) << quint64(0) << "C0000005" << "0";
    // This is 2100-02-28T23:59:59Z, the last second of February in a year that is divisible by 100
    // but not by 400. The address fills the full 16 hexadecimal digits.
    QTest::newRow("end of a century, SIGABRT")
        << qint64(4107542399) << quint32(6) << quint64(0xFFFFFFFFFFFFFFFFull) << "6"
        << "FFFFFFFFFFFFFFFF";
    // One second before 2024 begins, so the year, month and day must not roll over early. The
    // address needs more than 32 bits.
    QTest::newRow("last second of 2023, SIGFPE")
        << qint64(1704067199) << quint32(8) << quint64(0x7FF3EAD1A26F) << "8" << "7FF3EAD1A26F";
}

// The handler formats without Qt; its date must read exactly as Qt writes
// a UTC time.
void TestCrashReporter::reportLinesFollowTheSignal()
{
    QFETCH(qint64, seconds);
    QFETCH(quint32, code);
    QFETCH(quint64, address);
    QFETCH(QString, codeText);
    QFETCH(QString, addressText);
    // The first block goes ahead of the date line and the second between the date and the
    // exception lines, as the expected text below shows.
    const FatalSignalHook::ReportLines lines{"Quillane Crash Report\n\nVersion: 1\n",
                                             "Operating System: X\nArchitecture: Y\nQt Version: Z\n"};
    char buffer[512];
    // The return value is the number of bytes written, and the comparison uses it as the length
    // instead of looking for a terminator.
    const std::size_t length =
        FatalSignalHook::formatReport(buffer, sizeof buffer, lines, seconds, code, address);
    const QString date =
        QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
    // For the first row the date line reads "Date: 1970-01-01T00:00:00Z UTC": Qt's ISO text brings
    // the Z, and the report adds the word.
    QCOMPARE(QString::fromUtf8(buffer, qsizetype(length)),
             QStringLiteral("Quillane Crash Report\n\nVersion: 1\nDate: %1 UTC\n"
                            "Operating System: X\nArchitecture: Y\nQt Version: Z\n"
                            "Exception Code: 0x%2\nException Address: 0x%3\n")
                 .arg(date, codeText, addressText));
}

void TestCrashReporter::reportFormatNeverOverrunsItsBuffer()
{
    // The first block alone is 100 bytes, more than the 40 the formatter is told it may use.
    const FatalSignalHook::ReportLines lines{QByteArray(100, 'h'), QByteArray(100, 't')};
    char buffer[64];
    std::memset(buffer, 0, sizeof buffer);
    // The real array holds 64 bytes, so a write past the stated 40 would land in zeroed memory
    // where the test can see it. Byte 39 must be the last 'h' and byte 40 still zero, so no
    // terminator is added beyond the limit either.
    QCOMPARE(FatalSignalHook::formatReport(buffer, 40, lines, 0, 11, 1), std::size_t(40));
    QCOMPARE(buffer[39], 'h');
    QCOMPARE(buffer[40], '\0');
}

void TestCrashReporter::filesLiveInTheCrashFolder()
{
    // The folder depends on the application's name as Qt knows it, so the expected path is built
    // from the same Qt location and not spelled out.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
        QStringLiteral("/crash");
    QCOMPARE(CrashReporter::crashDirectoryPath(), folder);
    QCOMPARE(CrashReporter::crashReportPath(), folder + QStringLiteral("/crash-report.txt"));
    QCOMPARE(CrashReporter::sessionMarkerPath(), folder + QStringLiteral("/session-running"));

    // The marker is the start time, without a line end, written again at
    // every start.
    CrashReporter::createSessionMarker();
    QFile marker(CrashReporter::sessionMarkerPath());
    QVERIFY(marker.open(QIODevice::ReadOnly));
    const QByteArray content = marker.readAll();
    QVERIFY(!content.contains('\n'));
    const QDateTime written = QDateTime::fromString(QString::fromUtf8(content), Qt::ISODate);
    QVERIFY2(written.isValid(), content.constData());
    // The text must carry its UTC mark, because an ISO date without one would be parsed as local
    // time and fail here.
    QCOMPARE(written.timeSpec(), Qt::UTC);
    QVERIFY(qAbs(written.secsTo(QDateTime::currentDateTimeUtc())) < 60);
}

void TestCrashReporter::reportFileStates_data()
{
    // The two flags are separate because they can disagree: an empty file has text that is empty
    // but not null, and an unreadable file counts as a report although its text is null.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("hasReport");
    QTest::addColumn<bool>("textIsNull");
    QTest::newRow("missing") << "missing" << false << true;
    QTest::newRow("empty file") << "empty" << false << false;
    QTest::newRow("folder in its place") << "folder" << false << true;
    QTest::newRow("pipe in its place") << "pipe" << false << true;
    QTest::newRow("unreadable") << "unreadable" << true << true;
}

// Whatever stands at the report's path, a send with nothing readable
// reports "No crash report was found." at once and touches no network.
void TestCrashReporter::reportFileStates()
{
    QFETCH(QString, state);
    QFETCH(bool, hasReport);
    QFETCH(bool, textIsNull);
    const QString path = CrashReporter::crashReportPath();
    QDir().mkpath(CrashReporter::crashDirectoryPath());
    if (state == QLatin1String("empty")) {
        writeReport(QByteArray());
    } else if (state == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (state == QLatin1String("pipe")) {
        // Opening a pipe for reading normally blocks until a writer turns up, so a reporter that
        // opened it blindly would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (state == QLatin1String("unreadable")) {
        // File permissions do not stop the superuser from reading, so this state cannot be set up
        // when running as root.
        if (geteuid() == 0)
            QSKIP("the superuser reads every file");
        writeReport(kReport);
        // Leaves the owner write permission only, so the file exists with content but cannot be
        // opened for reading.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
    }
    LoopbackHttpServer server;
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());

    QCOMPARE(CrashReporter::hasCrashReport(), hasReport);
    QCOMPARE(CrashReporter::crashReportText().isNull(), textIsNull);
    QVERIFY(CrashReporter::crashReportText().isEmpty());
    SendResult result;
    CrashReporter::sendCrashReport(recordInto(result));
    // Checked without waiting: with nothing to send, the callback runs before sendCrashReport()
    // returns.
    QVERIFY(result.called);
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("No crash report was found."));
    // Runs the event loop for a moment, so that a connection made by mistake would be accepted and
    // counted.
    QTest::qWait(50);
    QCOMPARE(server.connectionCount(), 0);
}

// A report far larger than any the program writes is neither read nor
// sent whole.
void TestCrashReporter::hugeReportIsSentCutShort()
{
    QByteArray huge = kReport;
    // Adds 8 MiB after the real report, so cutting at 64 KiB keeps the informative beginning and
    // drops only filler.
    huge.append(QByteArray(8 * 1024 * 1024, 'x'));
    writeReport(huge);
    QVERIFY(CrashReporter::hasCrashReport());
    // The size counts characters, which matches 64 KiB of file only because the content is ASCII.
    QCOMPARE(CrashReporter::crashReportText().size(), 64 * 1024);
    QVERIFY(CrashReporter::crashReportText().startsWith(QString::fromUtf8(kReport)));

    LoopbackHttpServer server;
    server.answer(200, R"({"success":true,"message":"ok"})");
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());
    SendResult result;
    CrashReporter::sendCrashReport(recordInto(result));
    QTRY_VERIFY(result.called);
    QVERIFY(result.success);
    QCOMPARE(server.requests().size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(server.requests().first().body).object();
    // The upload is cut to the same length as the text the user can view.
    QCOMPARE(sent.value(QStringLiteral("report")).toString().size(), 64 * 1024);
}

void TestCrashReporter::requestUrl_data()
{
    QTest::addColumn<QString>("endpoint");
    // An empty `url` means the endpoint is refused.
    QTest::addColumn<QString>("url");
    QTest::newRow("https") << "https://reports.example.org"
                           << "https://reports.example.org/api/crash-report";
    // The surrounding blanks and the final slash go, while the path stays in front of
    // "/api/crash-report".
    QTest::newRow("https with a path and slash") << " https://example.org/quillane/ "
                                                 << "https://example.org/quillane/api/crash-report";
    // The scheme and host come out in lower case, and the port is kept.
    QTest::newRow("scheme in capitals") << "HTTPS://Example.org:8443"
                                        << "https://example.org:8443/api/crash-report";
    // Plain http is accepted here and in the next rows because the host is the machine itself: an
    // address beginning with 127, ::1 or localhost.
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080"
                                       << "http://127.0.0.1:8080/api/crash-report";
    QTest::newRow("http to 127.1.2.3") << "http://127.1.2.3" << "http://127.1.2.3/api/crash-report";
    QTest::newRow("http to ::1") << "http://[::1]:9000/" << "http://[::1]:9000/api/crash-report";
    QTest::newRow("http to localhost") << "http://localhost:9000"
                                       << "http://localhost:9000/api/crash-report";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("garbage") << "crash reports please" << "";
    QTest::newRow("no scheme") << "reports.example.org" << "";
    QTest::newRow("ftp") << "ftp://127.0.0.1/upload" << "";
    QTest::newRow("file") << "file:///tmp/report" << "";
    // Without encryption, a host other than loopback is refused, even one on a private network.
    QTest::newRow("http to a named host") << "http://reports.example.org" << "";
    QTest::newRow("http to a private address") << "http://10.0.0.1:8080" << "";
    QTest::newRow("http to a host named like loopback") << "http://127.0.0.1.example.org" << "";
    QTest::newRow("https without a host") << "https:///api" << "";
    QTest::newRow("space in the host") << "https://exa mple.org" << "";
}

void TestCrashReporter::requestUrl()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, url);
    QCOMPARE(CrashReportUpload::requestUrl(endpoint).toString(), url);
}

void TestCrashReporter::unusableEndpointSendsNothing_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::newRow("none") << "";
    QTest::newRow("garbage") << "%%not an address%%";
    // PORT is replaced in the test, because the server gets its port only when it starts. These
    // rows name the running server, so a connection attempt would be noticed.
    QTest::newRow("ftp to the server") << "ftp://127.0.0.1:PORT";
    QTest::newRow("scheme typo") << "htp://127.0.0.1:PORT";
    // Without the slashes the address has a scheme and a path but no host.
    QTest::newRow("no slashes") << "http:127.0.0.1:PORT";
}

void TestCrashReporter::unusableEndpointSendsNothing()
{
    QFETCH(QString, endpoint);
    LoopbackHttpServer server;
    // With a report present, the message below can only be about the endpoint and not about a
    // missing report.
    writeReport(kReport);
    ApplicationSettings().setCrashReportEndpoint(
        QString(endpoint).replace(QLatin1String("PORT"), QString::number(server.port())));
    SendResult result;
    CrashReporter::sendCrashReport(recordInto(result));
    // Refused before any network work, so the callback has already run when the call returns.
    QVERIFY(result.called);
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("No crash report server is configured."));
    QTest::qWait(50);
    QCOMPARE(server.connectionCount(), 0);
}

void TestCrashReporter::replies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    const QString invalid = CrashReportUpload::invalidResponseText();
    QTest::newRow("success with a message")
        << 200 << QByteArray(R"({"success":true,"message":"Thanks!","id":7})") << true << "Thanks!";
    // The flag alone decides success. The missing message is replaced by the invalid-response
    // text, even though the send worked.
    QTest::newRow("success without a message")
        << 200 << QByteArray(R"({"success":true})") << true << invalid;
    QTest::newRow("refused with a message")
        << 200 << QByteArray(R"({"success":false,"message":"Too many reports."})") << false
        << "Too many reports.";
    QTest::newRow("not JSON") << 200 << QByteArray("<html>hello</html>") << false << invalid;
    QTest::newRow("JSON that is not an object") << 200 << QByteArray("[true]") << false << invalid;
    // Values of the wrong type are not converted: the string "yes" is not true and the number 3 is
    // not a message.
    QTest::newRow("success not a bool")
        << 200 << QByteArray(R"({"success":"yes","message":3})") << false << invalid;
    QTest::newRow("500 with a message")
        << 500 << QByteArray(R"({"success":false,"message":"Database down"})") << false
        << "Database down";
    // The HTTP status outranks the flag in the body, but the server's message is still passed on.
    QTest::newRow("500 that claims success")
        << 500 << QByteArray(R"({"success":true,"message":"Fine"})") << false << "Fine";
    // The empty message is a marker: the test then expects some non-empty wording other than the
    // invalid-response text.
    QTest::newRow("500 without a body") << 500 << QByteArray() << false << "";
    // Status 0 is a marker too, telling the test to let the server take the request and stay
    // silent.
    QTest::newRow("no answer") << 0 << QByteArray() << false << CrashReportUpload::timeoutText();
    // Valid JSON, but longer than any answer of the service.
    QTest::newRow("success past 64 KiB")
        << 200 << QByteArray(R"({"success":true,"message":"Fine"})") + QByteArray(70 * 1024, ' ')
        << false << invalid;
}

// One send per row against the loopback server; the request always carries
// the two JSON members and the JSON content type to the service's path.
void TestCrashReporter::replies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QString, message);
    LoopbackHttpServer server;
    if (status == 0)
        server.stayQuiet();
    else
        server.answer(status, body);
    writeReport(kReport);
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());
    // Keeps the silent row short: the transfer gives up after 300 ms, well within the five seconds
    // that QTRY_VERIFY waits by default.
    CrashReporter::setTransferTimeout(300);

    SendResult result;
    CrashReporter::sendCrashReport(recordInto(result));
    // A real send is asynchronous, so the callback must not have run yet. The refusals tested
    // above report at once instead.
    QVERIFY(!result.called);
    QTRY_VERIFY(result.called);
    QCOMPARE(result.success, success);
    if (message.isEmpty()) // the network layer's own words for the status
        QVERIFY2(!result.message.isEmpty() &&
                     result.message != CrashReportUpload::invalidResponseText(),
                 qPrintable(result.message));
    else
        QCOMPARE(result.message, message);

    // One request in each row, so neither an error status nor a timeout makes the program post
    // again.
    QCOMPARE(server.requests().size(), 1);
    checkCrashReportPost(server.requests().first(), QCoreApplication::applicationVersion(),
                         QString::fromUtf8(kReport));
}

void TestCrashReporter::unreachableServerGivesTheNetworkError()
{
    QString closedAddress;
    {
        LoopbackHttpServer server;
        // The server is destroyed at the end of this block, which closes its port. The address
        // stays well formed, but nothing listens there.
        closedAddress = server.baseUrl();
    }
    writeReport(kReport);
    ApplicationSettings().setCrashReportEndpoint(closedAddress);
    SendResult result;
    CrashReporter::sendCrashReport(recordInto(result));
    QTRY_VERIFY(result.called);
    QVERIFY(!result.success);
    // Looks for the word "refused", so the user is told the network's own reason and not a general
    // failure text.
    QVERIFY2(result.message.contains(QLatin1String("refused"), Qt::CaseInsensitive),
             qPrintable(result.message));
    // A failed send leaves the report on disk for another try.
    QVERIFY(CrashReporter::hasCrashReport());
}

void TestCrashReporter::redirectIsNotFollowed_data()
{
    QTest::addColumn<int>("status");
    // HTTP clients may turn 301, 302 and 303 into a GET, while 307 and 308 repeat the POST with
    // its body. None of the five may be followed.
    for (int status : {301, 302, 303, 307, 308})
        QTest::addRow("%d", status) << status;
}

// The service's address answers with a redirect to plain http on another
// host: the report goes nowhere else, and the send fails saying why.
void TestCrashReporter::redirectIsNotFollowed()
{
    QFETCH(int, status);
    LoopbackHttpServer elsewhere;
    // This server would answer with success, so a followed redirect would show up in the result as
    // well as in the connection count.
    elsewhere.answer(200, R"({"success":true,"message":"Got it"})");
    LoopbackHttpServer server;
    server.redirect(status, "http://localhost:" + QByteArray::number(elsewhere.port()) +
                                "/api/crash-report");
    SendResult result;
    sendReportTo(server, result);
    QVERIFY(result.called);
    QVERIFY(!result.success);
    QCOMPARE(result.message, CrashReportUpload::redirectText());
    QCOMPARE(server.requests().size(), 1);
    QTest::qWait(50);
    QCOMPARE(elsewhere.connectionCount(), 0);
    QVERIFY(CrashReporter::hasCrashReport());
}

// A server that closes the connection without answering gets the report
// once; the network layer must not post it again on a new connection.
void TestCrashReporter::closedConnectionSendsTheReportOnce()
{
    LoopbackHttpServer server;
    // The server reads the complete request before it drops the connection, so the report has
    // already been delivered once when the client sees the failure.
    server.hangUp();
    SendResult result;
    sendReportTo(server, result);
    QVERIFY(result.called);
    QVERIFY(!result.success);
    QVERIFY(!result.message.isEmpty());
    // Leaves time for a second post to arrive, since one sent after the callback would otherwise
    // be missed.
    QTest::qWait(100);
    QCOMPARE(server.requests().size(), 1);
    checkCrashReportPost(server.requests().first(), QCoreApplication::applicationVersion(),
                         QString::fromUtf8(kReport));
}

// An answer that announces 2 GiB is read only up to the limit and then
// dropped; it never counts as a success.
void TestCrashReporter::endlessAnswerIsNotReadWhole()
{
    LoopbackHttpServer server;
    // Announces 2 GiB but would stop at 256 MiB, so the test ends even if the client reads on.
    server.answerEndlessly(qint64(2) * 1024 * 1024 * 1024, qint64(256) * 1024 * 1024);
    SendResult result;
    sendReportTo(server, result);
    QVERIFY(result.called);
    QVERIFY(!result.success);
    QCOMPARE(result.message, CrashReportUpload::invalidResponseText());
    QTest::qWait(50);
    // The server counts bytes as it hands them to its socket, so buffered data counts although the
    // client never read it. The 32 MiB bound leaves room for those buffers and is still far below
    // the 256 MiB on offer.
    QVERIFY2(server.bodyBytesSent() < qint64(32) * 1024 * 1024,
             qPrintable(QString::number(server.bodyBytesSent())));
}

void TestCrashReporter::promptWithoutReportShowsNothing_data()
{
    QTest::addColumn<bool>("emptyFile");
    QTest::newRow("no file") << false;
    QTest::newRow("empty file") << true;
}

void TestCrashReporter::promptWithoutReportShowsNothing()
{
    QFETCH(bool, emptyFile);
    if (emptyFile)
        writeReport(QByteArray());
    QString unexpected;
    expectNoPrompt(unexpected);
    CrashReporter::offerPendingReport();
    QTest::qWait(100);
    QCOMPARE(unexpected, QString());
    // In the empty-file row this shows that offering the report also removes a file with nothing
    // in it.
    QVERIFY(!QFile::exists(CrashReporter::crashReportPath()));
}

void TestCrashReporter::promptDontSendDeletesTheReport()
{
    writeReport(kReport);
    LoopbackHttpServer server;
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());
    Prompt prompt;
    // Queued first, because offerPendingReport() does not return until the prompt has been
    // answered.
    answerPrompt(QStringLiteral("Don't Send"), prompt);
    CrashReporter::offerPendingReport();
    QVERIFY(prompt.seen);
    QCOMPARE(prompt.title, QStringLiteral("Crash Report"));
    QCOMPARE(prompt.text,
             QStringLiteral("Quillane encountered an unexpected error during its previous session."));
    QCOMPARE(prompt.informative,
             QStringLiteral("A crash report was created. It contains technical information about the "
                            "crash, but does not contain screenplay text or project content."));
    // The roles are checked along with the texts, since they affect where a platform places each
    // button.
    QCOMPARE(prompt.buttons,
             QStringList({QStringLiteral("Don't Send:%1").arg(int(QMessageBox::DestructiveRole)),
                          QStringLiteral("Send Report:%1").arg(int(QMessageBox::AcceptRole)),
                          QStringLiteral("View Report:%1").arg(int(QMessageBox::ActionRole))}));
    // With a server available no button is preselected, so the user has to make the choice.
    QCOMPARE(prompt.defaultButton, QString());
    QVERIFY(!QFile::exists(CrashReporter::crashReportPath()));
    QTest::qWait(50);
    QCOMPARE(server.connectionCount(), 0);
}

void TestCrashReporter::promptViewShowsTheReportAndKeepsIt()
{
    writeReport(kReport);
    LoopbackHttpServer server;
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());
    Prompt prompt;
    answerPrompt(QStringLiteral("View Report"), prompt);
    QString shown;
    QString title;
    QSize size;
    bool readOnly = false;
    // Both answers are waiting at the same time. This one skips the prompt, which has no text
    // view, and the prompt's answer skips the viewer, which is not a message box.
    onModal([&](QWidget *modal) {
        auto *text = modal->findChild<QPlainTextEdit *>();
        if (!text)
            return false;
        shown = text->toPlainText();
        title = modal->windowTitle();
        size = modal->size();
        readOnly = text->isReadOnly();
        modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
        return true;
    });
    CrashReporter::offerPendingReport();
    QVERIFY(prompt.seen);
    QCOMPARE(title, QStringLiteral("Crash Report"));
    QCOMPARE(size, QSize(600, 400));
    QCOMPARE(shown, QString::fromUtf8(kReport));
    QVERIFY(readOnly);
    // Viewing neither sends nor deletes the report.
    QVERIFY(CrashReporter::hasCrashReport());

    // Nothing was sent or deleted, and it still can be sent: the next start
    // asks again.
    Prompt again;
    answerPrompt(QStringLiteral("Don't Send"), again);
    CrashReporter::offerPendingReport();
    QVERIFY(again.seen);
}

// With no server to send to, the prompt offers what can be done and says
// where the report is kept.
void TestCrashReporter::promptWithoutServerOffersNoSend()
{
    // No endpoint is set here, so the empty one from init() applies.
    writeReport(kReport);
    Prompt prompt;
    answerPrompt(QStringLiteral("Don't Send"), prompt);
    CrashReporter::offerPendingReport();
    QVERIFY(prompt.seen);
    QCOMPARE(prompt.buttons,
             QStringList({QStringLiteral("Don't Send:%1").arg(int(QMessageBox::DestructiveRole)),
                          QStringLiteral("View Report:%1").arg(int(QMessageBox::ActionRole))}));
    // With nothing to send to, viewing becomes the default button, unlike the prompt that offers
    // sending.
    QCOMPARE(prompt.defaultButton, QStringLiteral("View Report"));
    // The folder stands alone on the last line, written with the platform's own separators.
    QVERIFY2(prompt.informative.endsWith(
                 QLatin1Char('\n') + QDir::toNativeSeparators(CrashReporter::crashDirectoryPath())),
             qPrintable(prompt.informative));
    QVERIFY(prompt.informative.startsWith(QStringLiteral("A crash report was created.")));
    QVERIFY(!QFile::exists(CrashReporter::crashReportPath()));
}


// A report kept with "View Report" while nothing could send it is not
// offered at every start; a new crash, or a server set up since, is.
void TestCrashReporter::reportKeptWithoutServerIsNotOfferedAgain()
{
    writeReport(kReport);
    Prompt prompt;
    answerPrompt(QStringLiteral("View Report"), prompt);
    // Queued before the prompt opens, because the viewer also opens and closes within the
    // offerPendingReport() call below.
    closeViewer();
    CrashReporter::offerPendingReport();
    QVERIFY(prompt.seen);
    QVERIFY(CrashReporter::hasCrashReport());

    QString unexpected;
    expectNoPrompt(unexpected);
    CrashReporter::offerPendingReport();
    QTest::qWait(100);
    QCOMPARE(unexpected, QString());
    // Not being offered is different from being deleted: the file has to survive the silent start.
    QVERIFY(CrashReporter::hasCrashReport());

    // A server now: the kept report can be sent, so it is offered.
    LoopbackHttpServer server;
    // Only the setting changes here and the file stays the same, so the endpoint alone must bring
    // the prompt back.
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());
    Prompt withServer;
    answerPrompt(QStringLiteral("View Report"), withServer);
    closeViewer();
    CrashReporter::offerPendingReport();
    QVERIFY(withServer.seen);
    QVERIFY(withServer.buttons.contains(
        QStringLiteral("Send Report:%1").arg(int(QMessageBox::AcceptRole))));

    // No server again, and a later crash wrote a new report.
    ApplicationSettings().setCrashReportEndpoint(QString());
    QByteArray later = kReport;
    // Only the time differs from the kept report, so the program has to recognise a new crash by
    // more than the presence of a file.
    later.replace("2024-05-06T07:08:09Z", "2024-06-01T10:00:00Z");
    writeReport(later);
    Prompt newCrash;
    answerPrompt(QStringLiteral("Don't Send"), newCrash);
    CrashReporter::offerPendingReport();
    QVERIFY(newCrash.seen);
    // "Don't Send" deletes the report even when an earlier one had been kept.
    QVERIFY(!CrashReporter::hasCrashReport());
}

void TestCrashReporter::promptSendSucceeds()
{
    writeReport(kReport);
    LoopbackHttpServer server;
    server.answer(200, R"({"success":true,"message":"Received."})");
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());
    Prompt prompt;
    answerPrompt(QStringLiteral("Send Report"), prompt);
    CrashReporter::offerPendingReport();
    QVERIFY(prompt.seen);

    // Start-up goes on at once; the thank-you box follows the answer, with
    // the report already gone.
    ResultBox result;
    // May be queued after the prompt here, because the result box can appear only once the event
    // loop runs again and delivers the server's answer.
    answerResultBox(result);
    QTRY_VERIFY(result.seen);
    QCOMPARE(result.text, QStringLiteral("Thank you. The crash report was sent successfully."));
    QCOMPARE(result.icon, QMessageBox::Information);
    // The report is removed before the user is thanked, so quitting while the box is open cannot
    // leave a sent report to be offered again.
    QVERIFY(!result.reportExisted);
    QCOMPARE(server.requests().size(), 1);
}

void TestCrashReporter::promptSendFailureShowsTheReasonAsPlainText()
{
    writeReport(kReport);
    LoopbackHttpServer server;
    // Tags, a link and a bare ampersand would be rendered or altered if the box treated the
    // server's message as rich text.
    const QString hostile = QStringLiteral("<b>Down</b> <a href=\"http://x\">click</a> & <img src=x>");
    // Built with QJsonDocument so that the quotes inside the message are escaped correctly.
    server.answer(500, QJsonDocument(QJsonObject{{QStringLiteral("success"), false},
                                                 {QStringLiteral("message"), hostile}})
                           .toJson());
    ApplicationSettings().setCrashReportEndpoint(server.baseUrl());
    Prompt prompt;
    answerPrompt(QStringLiteral("Send Report"), prompt);
    ResultBox result;
    // Queued before the prompt is even open. Its poll ignores the prompt and waits for the box
    // with an Ok button.
    answerResultBox(result);
    CrashReporter::offerPendingReport();
    QTRY_VERIFY(result.seen);
    QCOMPARE(result.icon, QMessageBox::Warning);
    QCOMPARE(result.format, Qt::PlainText);
    // The message must reach the box unchanged, after a fixed sentence and a blank line.
    QCOMPARE(result.text, QStringLiteral("The crash report could not be sent.\n\n") + hostile);
    // In contrast to a successful send, the file is still there while the box shows and after it
    // closes, so the report can be sent later.
    QVERIFY(result.reportExisted);
    QVERIFY(CrashReporter::hasCrashReport());
}

QUILLANE_TEST_MAIN(TestCrashReporter)
#include "tst_crashreporter.moc"
