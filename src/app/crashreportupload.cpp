/*
 * Turns a configured base address and a report into one HTTP POST, and whatever ends that exchange
 * into a success flag and a message. post() returns at once; its timer, its read handler and its
 * finished handler share one small state object. Both early ends, timeout and overlong answer, go
 * through abort(), so the finished handler is the single place that judges the outcome, releases
 * the objects and calls the callback.
 */
#include "app/crashreportupload.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Far more than any answer the service gives; a longer one is not read on.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;

// The request body, readable once from the start and never again: when a
// connection closes before the answer, the network layer cannot post the
// report a second time and the send fails instead.
class OnceReadableBody : public QIODevice
{
public:
    OnceReadableBody(const QByteArray &bytes, QObject *parent)
        : QIODevice(parent)
        , m_bytes(bytes)
    {
        // Opened here because QNetworkAccessManager expects a device that is already open for
        // reading.
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override
    {
        // m_read counts bytes handed to QIODevice, and some of them may still wait in its own
        // buffer, so the base class count is added.
        return m_bytes.size() - m_read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // A 100-byte body read in pieces of 64 gives 64, then 36, then -1 for the end. Zero is
        // returned only when nothing was asked for while bytes remain.
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        if (n <= 0)
            return m_read >= m_bytes.size() ? -1 : 0;
        memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

bool isRedirect(const QNetworkReply *reply)
{
    // Without an HTTP answer the attribute is invalid and reads as 0, which is no redirect.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return (status >= 300 && status < 400)
        || reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
}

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
    // An entry without a scheme, such as "example.org", parses as a path with no host and is
    // refused here.
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    // QUrl gives the scheme in lower case, so the plain comparisons also accept "HTTPS".
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http")) {
        if (!isLoopbackHost(url.host()))
            return QUrl();
    } else if (scheme != QLatin1String("https")) {
        return QUrl();
    }
    // Trailing slashes go first so that none are doubled: "/base//" becomes
    // "/base/api/crash-report", and an empty path becomes "/api/crash-report".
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
    // A body that is not JSON, or is not an object at the top, gives an empty object here and so
    // ends as a failure without a message of its own.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    Result result;
    // Only a JSON true counts; the string "true" or the number 1 falls back to false.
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
    // A sequential body does not tell Qt its full length, and unbuffered upload of such a body
    // requires this header.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // A redirect could take the report to any host, in the clear too.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Buffering would give Qt its own copy of the body, which it could send again, and so defeat
    // OnceReadableBody.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // Owned by the manager, so the body lives as long as the transfer that reads from it.
    auto *upload = new OnceReadableBody(body, manager);
    QNetworkReply *reply = manager->post(request, upload);
    reply->setReadBufferSize(kMaxAnswerBytes);

    // Aborting finishes the reply at once; the state tells the handler why.
    struct State
    {
        bool timedOut = false;
        bool tooLong = false;
        QByteArray answer;
    };
    auto state = std::make_shared<State>();
    auto *timer = new QTimer(reply);
    // The timer runs over the whole exchange and is not restarted by arriving data, so a slow
    // trickle of bytes cannot extend it.
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, state] {
        // Set before abort(), because the finished handler runs inside that call and reads the
        // flag.
        state->timedOut = true;
        reply->abort();
    });
    timer->start(timeoutMs);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state] {
        // One byte beyond the limit is let in to tell the cases apart: 65536 bytes are accepted,
        // and the 65537th proves the answer too long.
        state->answer += reply->read(kMaxAnswerBytes + 1 - state->answer.size());
        if (state->answer.size() > kMaxAnswerBytes && !state->tooLong) {
            state->tooLong = true;
            reply->abort();
        }
    });

    // The order of the tests matters. An abort also shows up as a network error, so the flags come
    // first; a redirect that is not followed finishes without an error, so it must be caught
    // before the body is interpreted. The last read collects bytes that arrived after the latest
    // readyRead.
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, manager, state, callback = std::move(callback)] {
                         Result result;
                         if (state->timedOut)
                             result = {false, timeoutText()};
                         else if (state->tooLong)
                             result = {false, invalidResponseText()};
                         else if (isRedirect(reply))
                             result = {false, redirectText()};
                         else
                             result = interpretReply(reply->error() != QNetworkReply::NoError,
                                                     reply->errorString(),
                                                     state->answer + reply->read(kMaxAnswerBytes));
                         reply->deleteLater();
                         manager->deleteLater();
                         // Called last and given only the local result, because the callback may
                         // open a box that runs its own event loop.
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

QString CrashReportUpload::redirectText()
{
    return QStringLiteral("The crash report server asked to send the report elsewhere; it was not sent there.");
}
