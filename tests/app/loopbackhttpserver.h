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
        m_status = status;
        m_body = body;
        m_silent = false;
    }
    // Take requests and never answer them.
    void stayQuiet() { m_silent = true; }

    int connectionCount() const { return m_connections; }
    const QList<Request> &requests() const { return m_requests; }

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
        if (m_silent)
            return;
        const QByteArray reason = m_status == 200 ? "OK" : "Internal Server Error";
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason +
                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" +
                      m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    bool m_silent = false;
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
