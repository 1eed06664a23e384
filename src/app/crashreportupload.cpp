#include "app/crashreportupload.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

} // namespace

QUrl CrashReportUpload::requestUrl(const QString &endpoint)
{
    QUrl url(endpoint.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http")) {
        if (!isLoopbackHost(url.host()))
            return QUrl();
    } else if (scheme != QLatin1String("https")) {
        return QUrl();
    }
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/crash-report"));
    return url;
}

QByteArray CrashReportUpload::requestBody(const QString &version, const QString &report)
{
    QJsonObject object;
    object.insert(QStringLiteral("version"), version);
    object.insert(QStringLiteral("report"), report);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

CrashReportUpload::Result CrashReportUpload::interpretReply(bool networkError,
                                                           const QString &errorString,
                                                           const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    Result result;
    result.success = !networkError && object.value(QStringLiteral("success")).toBool(false);
    result.message = object.value(QStringLiteral("message")).toString();
    if (result.message.isEmpty())
        result.message = networkError ? errorString : invalidResponseText();
    return result;
}

void CrashReportUpload::post(const QUrl &url, const QByteArray &body, int timeoutMs,
                             Callback callback)
{
    auto *manager = new QNetworkAccessManager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = manager->post(request, body);

    // Aborting finishes the reply at once; the flag tells the handler why.
    auto timedOut = std::make_shared<bool>(false);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer->start(timeoutMs);

    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, manager, timedOut, callback = std::move(callback)] {
                         Result result;
                         if (*timedOut)
                             result = {false, timeoutText()};
                         else
                             result = interpretReply(reply->error() != QNetworkReply::NoError,
                                                     reply->errorString(), reply->readAll());
                         reply->deleteLater();
                         manager->deleteLater();
                         callback(result.success, result.message);
                     });
}

QString CrashReportUpload::invalidResponseText()
{
    return QStringLiteral("Invalid response from the Quillane server.");
}

QString CrashReportUpload::timeoutText()
{
    return QStringLiteral("The crash report server did not answer in time.");
}
