// A loopback web server that answers every request with the same picture, standing in
// for a web or cloud photo; it counts the requests it answered. Routes set for a path
// answer otherwise: another picture, a page that is no picture, or a rate limit
// ("429 Too Many Requests" with an optional retry-after) a number of times first.
#pragma once

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

namespace hortana::test {

class PictureServer : public QTcpServer
{
public:
    explicit PictureServer(QByteArray png) : m_png(std::move(png))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    if (!request.contains("\r\n\r\n"))
                        return;
                    ++m_requests;
                    const QByteArray path = request.split(' ').value(1);
                    if (m_routes.contains(path)) {
                        Route &route = m_routes[path];
                        ++route.requests;
                        if (route.limitedTimes > 0) {
                            --route.limitedTimes;
                            socket->write("HTTP/1.1 429 Too Many Requests\r\nConnection: close\r\n"
                                          + (route.retryAfter.isEmpty() ? QByteArray() : "Retry-After: " + route.retryAfter + "\r\n")
                                          + "Content-Length: 0\r\n\r\n");
                        } else {
                            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType
                                          + "\r\nConnection: close\r\nContent-Length: "
                                          + QByteArray::number(route.body.size()) + "\r\n\r\n" + route.body);
                        }
                        socket->disconnectFromHost();
                        return;
                    }
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(m_png.size()) + "\r\n\r\n" + m_png);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    // A PNG of one colour.
    [[nodiscard]] static QByteArray png(QColor colour, QSize size = {8, 8})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        image.save(&buffer, "PNG");
        return bytes;
    }

    [[nodiscard]] QString url(const QString &name = QStringLiteral("good.png")) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(name);
    }
    [[nodiscard]] int requests() const { return m_requests; }

    struct Route
    {
        QByteArray contentType;
        QByteArray body;
        // Answered with 429 this many times before the body.
        int limitedTimes = 0;
        QByteArray retryAfter;
        int requests = 0;
    };
    // `name` without its leading slash, as url() takes it.
    void setRoute(const QString &name, Route route) { m_routes.insert("/" + name.toUtf8(), std::move(route)); }
    [[nodiscard]] int requestsOf(const QString &name) const { return m_routes.value("/" + name.toUtf8()).requests; }

private:
    QHash<QByteArray, Route> m_routes;
    QByteArray m_png;
    int m_requests = 0;
};

} // namespace hortana::test
