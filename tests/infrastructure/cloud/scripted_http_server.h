// A loopback HTTP server for tests that must force what the cloud answers and
// when: each path prefix gets a status, a body and an optional delay; every
// request it got is kept as it came.
#pragma once

#include <QByteArrayList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace hortana::test {

class ScriptedHttpServer final
{
public:
    ScriptedHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // Requests whose target starts with `target` ("POST /auth/v1/logout") get this answer.
    void answer(const QByteArray &target, int status, const QByteArray &body = {}, int delayMs = 0,
                const QByteArray &contentType = "application/json")
    {
        m_routes.append(Route{target, status, body, delayMs, contentType});
    }

    [[nodiscard]] QUrl url() const { return QUrl(u"http://127.0.0.1:%1"_qs.arg(m_server.serverPort())); }
    [[nodiscard]] const QByteArrayList &requests() const { return m_requests; }
    [[nodiscard]] static QByteArray header(const QByteArray &request, const QByteArray &name)
    {
        for (const QByteArray &line : request.split('\n')) {
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        }
        return {};
    }

private:
    struct Route
    {
        QByteArray target;
        int status;
        QByteArray body;
        int delayMs;
        QByteArray contentType;
    };

    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const qsizetype length = header(buffer->left(end), "Content-Length").toLongLong();
            if (buffer->size() < end + 4 + length)
                return;
            m_requests.append(*buffer);
            const Route route = routeFor(*buffer);
            QTimer::singleShot(route.delayMs, socket, [socket, route] {
                socket->write("HTTP/1.1 " + QByteArray::number(route.status) + " X\r\nContent-Type: "
                              + route.contentType + "\r\nContent-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n"
                              + route.body);
                socket->disconnectFromHost();
            });
        });
    }

    [[nodiscard]] Route routeFor(const QByteArray &request) const
    {
        for (const Route &route : m_routes) {
            if (request.startsWith(route.target))
                return route;
        }
        return Route{{}, 404, R"({"message":"not scripted"})", 0, "application/json"};
    }

    QTcpServer m_server;
    QList<Route> m_routes;
    QByteArrayList m_requests;
};

} // namespace hortana::test
