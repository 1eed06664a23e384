/*
 * Carries a crash from one run of the program into a question at a later start. initialize()
 * prepares the folder and gives the signal hook the finished text lines, since the hook itself
 * writes the file while the process is dying. offerPendingReport() later finds that file and leads
 * to viewing, deleting or sending it. The report file is the state shared between runs, together
 * with a fingerprint in the settings that remembers which report the user chose to keep.
 */
#include "app/crashreporter.h"

#include "model/applicationsettings.h"
#include "app/crashreportupload.h"
#include "app/fatalsignalhook.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

constexpr qint64 kMaxReportBytes = 64 * 1024;
// Read when a send starts, so a change affects later sends and not one already under way.
int g_transferTimeoutMs = 30000;

const QString kTitle = QStringLiteral("Crash Report");

// Built while the process is healthy, because the signal handler cannot call Qt. Both parts end
// with a line break, since formatReport() joins the date and code lines directly to them.
FatalSignalHook::ReportLines reportLines()
{
    FatalSignalHook::ReportLines lines;
    lines.head = QStringLiteral("Quillane Crash Report\n\nVersion: %1\n")
                     .arg(QCoreApplication::applicationVersion())
                     .toUtf8();
    lines.tail = QStringLiteral("Operating System: %1\nArchitecture: %2\nQt Version: %3\n")
                     .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(),
                          QString::fromLatin1(qVersion()))
                     .toUtf8();
    return lines;
}

} // namespace

void CrashReporter::initialize()
{
    QDir().mkpath(crashDirectoryPath());
    // The hook copies both paths into its own buffers, so the folder is fixed for this run from
    // here on.
    FatalSignalHook::install(crashDirectoryPath(), crashReportPath(), reportLines());
    createSessionMarker();
}

QString CrashReporter::crashDirectoryPath()
{
    // Qt derives this folder from the organization and application names, so both must be set
    // before the first call, or the report and the marker land elsewhere.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/crash");
}

QString CrashReporter::crashReportPath()
{
    return crashDirectoryPath() + QStringLiteral("/crash-report.txt");
}

QString CrashReporter::sessionMarkerPath()
{
    return crashDirectoryPath() + QStringLiteral("/session-running");
}

void CrashReporter::createSessionMarker()
{
    QDir().mkpath(crashDirectoryPath());
    QFile marker(sessionMarkerPath());
    // Truncating leaves only the latest start time in the marker. When the file cannot be opened
    // there is simply no marker, and start-up goes on.
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    marker.write(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8());
}

bool CrashReporter::hasCrashReport()
{
    // A folder or a pipe under the report's name is no report (and a pipe
    // would block the read).
    const QFileInfo info(crashReportPath());
    return info.isFile() && info.size() > 0;
}

QString CrashReporter::crashReportText()
{
    // Callers come here without asking hasCrashReport() first, so the test for a regular file is
    // repeated before the open.
    if (!QFileInfo(crashReportPath()).isFile())
        return QString();
    QFile file(crashReportPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // The limit counts bytes, so a longer file may be cut inside a UTF-8 character, which then
    // decodes to a replacement character.
    const QString text = QString::fromUtf8(file.read(kMaxReportBytes));
    // A null string is reserved for a file that could not be read; an empty file must give an
    // empty string that is not null.
    return text.isNull() ? QStringLiteral("") : text;
}

void CrashReporter::deleteCrashReport()
{
    QFile::remove(crashReportPath());
    // The stored fingerprint goes with its report, so the setting never outlasts the file it
    // describes.
    ApplicationSettings().setKeptCrashReport(QString());
}

void CrashReporter::sendCrashReport(SendCallback callback)
{
    // The text is read now and copied into the request, so a later change to the file does not
    // alter what is sent. An unreadable file and an empty one both end in the failure below.
    const QString text = crashReportText();
    if (text.isEmpty()) {
        callback(false, QStringLiteral("No crash report was found."));
        return;
    }
    const QUrl url = CrashReportUpload::requestUrl(ApplicationSettings().crashReportEndpoint());
    if (url.isEmpty()) {
        callback(false, QStringLiteral("No crash report server is configured."));
        return;
    }
    CrashReportUpload::post(
        url, CrashReportUpload::requestBody(QCoreApplication::applicationVersion(), text),
        g_transferTimeoutMs, std::move(callback));
}

void CrashReporter::setTransferTimeout(int milliseconds)
{
    g_transferTimeoutMs = milliseconds;
}

void CrashReporter::offerPendingReport()
{
    // The hook creates the file before it writes to it, so a process that ends in between leaves
    // an empty one. There is nothing to show or send in it.
    const QFileInfo report(crashReportPath());
    if (report.isFile() && report.size() == 0)
        deleteCrashReport();
    if (!hasCrashReport())
        return;
    // Without a server the writer can only view the report or drop it; once
    // it chose to keep this very report, asking again at every start would
    // offer nothing new. A new crash, or a server set up since, asks again.
    const bool canSend =
        !CrashReportUpload::requestUrl(ApplicationSettings().crashReportEndpoint()).isEmpty();
    // Taken before the box opens, so the value stored afterwards names the report the user was
    // asked about.
    const QString fingerprint = reportFingerprint();
    if (!canSend && ApplicationSettings().keptCrashReport() == fingerprint)
        return;

    QMessageBox box;
    box.setWindowTitle(kTitle);
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral(
        "Quillane encountered an unexpected error during its previous session."));
    QString informative = QStringLiteral(
        "A crash report was created. It contains technical information about the crash, but does "
        "not contain screenplay text or project content.");
    if (!canSend)
        informative += QStringLiteral("\n\nNo crash report server is configured, so the report "
                                      "cannot be sent from here. \"View Report\" keeps it in this "
                                      "folder:\n")
                       + QDir::toNativeSeparators(crashDirectoryPath());
    box.setInformativeText(informative);
    QPushButton *send =
        canSend ? box.addButton(QStringLiteral("Send Report"), QMessageBox::AcceptRole) : nullptr;
    QPushButton *view = box.addButton(QStringLiteral("View Report"), QMessageBox::ActionRole);
    QPushButton *discard = box.addButton(QStringLiteral("Don't Send"),
                                         QMessageBox::DestructiveRole);
    // Return must not throw the report away when it is the only copy kept.
    if (!canSend)
        box.setDefaultButton(view);
    box.exec();

    // Closing the box without a choice keeps the report for the next start.
    if (box.clickedButton() == view) {
        // The viewer blocks until it is closed. The fingerprint is stored only without a server;
        // with one, the report is offered again at the next start.
        showReportViewer();
        if (!canSend)
            ApplicationSettings().setKeptCrashReport(fingerprint);
    } else if (box.clickedButton() == discard) {
        deleteCrashReport();
    } else if (send && box.clickedButton() == send) {
        // The result normally arrives from the event loop after this function has returned, which
        // works because showSendResult() is static and needs no living object. The test of the
        // pointer keeps a missing button from matching a null clickedButton().
        sendCrashReport(&CrashReporter::showSendResult);
    }
}

QString CrashReporter::reportFingerprint()
{
    // Hashes just what crashReportText() returns, so bytes past its limit make no difference.
    return QString::fromLatin1(
        QCryptographicHash::hash(crashReportText().toUtf8(), QCryptographicHash::Sha256).toHex());
}

void CrashReporter::showReportViewer()
{
    QDialog dialog;
    dialog.setWindowTitle(kTitle);
    dialog.resize(600, 400);
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setPlainText(crashReportText());
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so the button box reports it through rejected() and not
    // accepted().
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

void CrashReporter::showSendResult(bool success, const QString &message)
{
    // The file is deleted only once the server has confirmed it. After a failure it stays on disk
    // and is offered again at the next start.
    if (success) {
        deleteCrashReport();
        QMessageBox::information(nullptr, kTitle,
                                 QStringLiteral("Thank you. The crash report was sent successfully."),
                                 QMessageBox::Ok);
        return;
    }
    // The reason may come from the server: shown as it is, never as markup.
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QStringLiteral("The crash report could not be sent.\n\n") + message,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
