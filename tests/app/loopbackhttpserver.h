#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

// A tiny HTTP server on 127.0.0.1 for the crash-report tests: it records
// each request and gives the answer the test set, or none at all. Nothing
// in the tests talks to any other address.
class LoopbackHttpServer
{
public:
    struct Request
    {
        QByteArray requestLine;
        QByteArray headers;
        QByteArray body;
    };

    LoopbackHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }

    // The status and body of every answer from now on.
    void answer(int status, const QByteArray &body)
    {
        m_mode = Mode::Answer;
        m_status = status;
        m_body = body;
        m_location.clear();
    }
    // Take requests and never answer them.
    void stayQuiet() { m_mode = Mode::Quiet; }
    // Close the connection after each request, without a word.
    void hangUp() { m_mode = Mode::HangUp; }
    // Send every request elsewhere with this status and "Location".
    void redirect(int status, const QByteArray &location)
    {
        answer(status, QByteArray());
        m_location = location;
    }
    // Announce an answer of `declared` bytes and send up to `sent` of them,
    // as fast as the other side reads.
    void answerEndlessly(qint64 declared, qint64 sent)
    {
        m_mode = Mode::Endless;
        m_declared = declared;
        m_endlessLimit = sent;
    }

    int connectionCount() const { return m_connections; }
    const QList<Request> &requests() const { return m_requests; }
    // The bytes of answers' bodies handed to the network so far.
    qint64 bodyBytesSent() const { return m_bodyBytesSent; }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                read(socket, *buffer);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket *socket, QByteArray &buffer)
    {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray head = buffer.left(headerEnd);
        qsizetype length = 0;
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() < headerEnd + 4 + length)
            return;
        const qsizetype lineEnd = head.indexOf("\r\n");
        m_requests.append({head.left(lineEnd), head.mid(lineEnd + 2),
                           buffer.mid(headerEnd + 4, length)});
        buffer.clear();
        switch (m_mode) {
        case Mode::Quiet:
            return;
        case Mode::HangUp:
            socket->abort();
            return;
        case Mode::Endless:
            sendEndlessly(socket);
            return;
        case Mode::Answer:
            break;
        }
        const QByteArray location = m_location.isEmpty() ? QByteArray()
                                                         : "\r\nLocation: " + m_location;
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reasonPhrase() +
                      location + "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" +
                      m_body);
        m_bodyBytesSent += m_body.size();
        socket->disconnectFromHost();
    }

    QByteArray reasonPhrase() const
    {
        if (m_status == 200)
            return "OK";
        return m_status >= 300 && m_status < 400 ? "Temporary Redirect" : "Internal Server Error";
    }

    // Keeps a little ahead of the reader, so what was sent is what it took.
    void sendEndlessly(QTcpSocket *socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(m_declared) + "\r\n\r\n{\"success\":true,\"message\":\"");
        const auto pump = [this, socket] {
            const QByteArray chunk(64 * 1024, 'x');
            while (socket->state() == QAbstractSocket::ConnectedState
                   && socket->bytesToWrite() < 4 * chunk.size() && m_bodyBytesSent < m_endlessLimit) {
                socket->write(chunk);
                m_bodyBytesSent += chunk.size();
            }
            if (m_bodyBytesSent >= m_endlessLimit)
                socket->disconnectFromHost();
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    }

    enum class Mode { Answer, Quiet, HangUp, Endless };

    QTcpServer m_server;
    Mode m_mode = Mode::Answer;
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_location;
    qint64 m_declared = 0;
    qint64 m_endlessLimit = 0;
    qint64 m_bodyBytesSent = 0;
    int m_connections = 0;
    QList<Request> m_requests;
};

// A crash report as the program posts it: the JSON object with exactly the
// members "version" and "report", compact, to the service's path.
inline void checkCrashReportPost(const LoopbackHttpServer::Request &request,
                                 const QString &version, const QString &report)
{
    QCOMPARE(request.requestLine, QByteArray("POST /api/crash-report HTTP/1.1"));
    QVERIFY(request.headers.toLower().contains("content-type: application/json"));
    QVERIFY(!request.body.contains('\n'));
    const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(sent.keys(), QStringList({QStringLiteral("report"), QStringLiteral("version")}));
    QCOMPARE(sent.value(QStringLiteral("version")).toString(), version);
    QCOMPARE(sent.value(QStringLiteral("report")).toString(), report);
}
