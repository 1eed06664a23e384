#pragma once

#include <QString>

#include <functional>

// Writes a plain-text crash report when the process dies of a fatal signal
// and offers it at the next start: send it to the crash-report service,
// view it, or throw it away. It also leaves a session marker with the start
// time. The report holds nothing of the script. Everything but the signal
// handler runs on the GUI thread.
class CrashReporter
{
public:
    using SendCallback = std::function<void(bool success, const QString &message)>;

    // Makes the crash folder, installs the fatal-signal hook with the
    // report's text prepared, then writes the session marker.
    static void initialize();

    // A report file with something in it is waiting.
    static bool hasCrashReport();

    // The report as text, at most its first 64 KiB (ours are a few hundred
    // bytes; anything longer was not written by us); a null string when it
    // is not a readable file.
    static QString crashReportText();
    static void deleteCrashReport();

    // Posts the report to the service of the setting "CrashReport/Endpoint"
    // and calls `callback` exactly once: at once when there is no report or
    // no usable address, otherwise later from the event loop.
    static void sendCrashReport(SendCallback callback);

    // At start-up, before the main window: when an earlier run left a
    // report, asks whether to send, view or discard it. An empty report
    // file is removed without asking. With no usable server there is no
    // "Send Report", the box names the folder that keeps the report, and a
    // report kept by "View Report" is not asked about again.
    static void offerPendingReport();

    // The box that tells how a send went; after a success the report goes.
    static void showSendResult(bool success, const QString &message);

    static QString crashDirectoryPath();
    static QString crashReportPath();
    static QString sessionMarkerPath();
    static void createSessionMarker();

    // How long a send waits for the service's answer (30 s unless set).
    static void setTransferTimeout(int milliseconds);

private:
    static void showReportViewer();
    // Tells one report from another (a new crash writes a new date).
    static QString reportFingerprint();
};
