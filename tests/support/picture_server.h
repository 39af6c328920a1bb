// A loopback web server that answers every request with the same picture, standing in
// for a web or cloud photo; it counts the requests it answered.
#pragma once

#include <QBuffer>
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
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++m_requests;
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

private:
    QByteArray m_png;
    int m_requests = 0;
};

} // namespace hortana::test
