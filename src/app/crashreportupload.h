#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// Posting a crash report to the crash-report service and reading its
// answer. The service is named by the user's settings, never built in.
class CrashReportUpload
{
public:
    using Callback = std::function<void(bool success, const QString &message)>;

    struct Result
    {
        bool success = false;
        QString message;
    };

    // The request address for the service's base address: "/api/crash-report"
    // under its path. Only https is used, and plain http only to a loopback
    // host, so a report never crosses a network in the clear; anything else
    // (empty, another scheme, no host, not an address) gives an empty URL.
    static QUrl requestUrl(const QString &endpoint);

    // {"version": ..., "report": ...}, compact.
    static QByteArray requestBody(const QString &version, const QString &report);

    // What a finished reply means: a network error fails whatever the body
    // says; otherwise the body's "success" decides. The message is the
    // body's "message", else the error text, else the invalid-answer text.
    static Result interpretReply(bool networkError, const QString &errorString,
                                 const QByteArray &body);

    // Posts `body` as JSON once and calls `callback` once from the event
    // loop: with the interpreted reply, or with a failure when no answer has
    // come within `timeoutMs`, the answer is longer than any the service
    // gives (64 KiB), the server redirects (no redirect is followed), or the
    // connection closed before the answer (the report is not sent again).
    static void post(const QUrl &url, const QByteArray &body, int timeoutMs, Callback callback);

    static QString invalidResponseText();
    static QString timeoutText();
    static QString redirectText();
};
