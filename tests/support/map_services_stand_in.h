// A local stand-in for the outside map services, on 127.0.0.1: generated tiles
// for the tile path templates (OpenStreetMap, Mapbox satellite "@2x",
// Thunderforest outdoors, Esri imagery), a Nominatim-like search and an
// Open-Elevation-like lookup. It records every request so tests can check path,
// query, User-Agent and Accept-Language.
//
// The search answers by the text of "q": `fixtureAddress` at 48.5, 11.25 (as texts,
// as Nominatim writes them); a text holding "nowhere" with []; "fails" with status 500;
// "garbled" with a body that is not JSON; "late" only after `lateMs`; any other text
// with one place derived from the text.
#pragma once

#include "domain/map/map_service_hosts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

namespace hortana::test {

class MapServicesStandIn final : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QString method;
        QString path;
        QUrlQuery query;
        QByteArray userAgent;
        QByteArray acceptLanguage;
    };

    static constexpr auto fixtureAddress = "Marienplatz 1, München";

    explicit MapServicesStandIn(QObject *parent = nullptr);

    // Listens on 127.0.0.1:`port` (0 picks a free port).
    bool start(quint16 port = 0);
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    // The product blog's base address; its news feeds lie below it.
    [[nodiscard]] QString blogUrl() const;
    // The RSS text of a blog path, empty for a path without a feed.
    [[nodiscard]] static QByteArray blogFeed(const QString &path);
    [[nodiscard]] QString baseUrl() const;
    // Every host pointed at this server: /osm, /mapbox, /thunderforest, /esri,
    // /nominatim, /elevation.
    [[nodiscard]] domain::MapServiceHosts hosts() const;

    [[nodiscard]] const QList<Request> &requests() const { return m_requests; }
    [[nodiscard]] int tileRequestCount() const;
    void clearRequests() { m_requests.clear(); }
    // Delays each answer by this many milliseconds (to test cancellation).
    void setDelayMs(int delay) { m_delayMs = delay; }
    // How long a search holding "late" waits before it answers.
    void setLateMs(int late) { m_lateMs = late; }

    // The tile this server answers for (z, x, y): a checker coloured by the
    // tile's numbers, `size` pixels wide.
    [[nodiscard]] static QImage tileImage(int z, int x, int y, int size);

signals:
    void requestSeen();

private:
    void handle(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);

    QTcpServer m_server;
    QList<Request> m_requests;
    int m_delayMs = 0;
    int m_lateMs = 15000;
};

} // namespace hortana::test
