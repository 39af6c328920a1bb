// A local stand-in for the outside map services, on 127.0.0.1: generated tiles
// for the tile path templates (OpenStreetMap, Mapbox satellite "@2x",
// Thunderforest outdoors, Esri imagery, OpenTopoMap), a Nominatim-like search and an
// Open-Elevation-like lookup. It records every request so tests can check path,
// query, User-Agent and Accept-Language.
//
// The terrain-RGB path of the satellite host ("/mapbox/v4/mapbox.terrain-rgb/z/x/y.pngraw")
// answers 256 × 256 PNGs of a ground chosen by `setTerrainGround` (401 without an
// "access_token", 404 for the keys of `setMissingTerrainTiles`), and counts requests per
// tile key "z_x_y".
//
// The search answers by the text of "q": `fixtureAddress` at 48.5, 11.25 (as texts,
// as Nominatim writes them); `demoGardenAddress` some 90 m north-east of the demo garden's
// middle; a text holding "nowhere" with []; "fails" with status 500;
// "garbled" with a body that is not JSON; "late" only after `lateMs`; any other text
// with one place derived from the text. A postal-code search ("postalcode" and
// "countrycodes" or "country", no "q") answers `postalCodePoint`, or [] for an unresolvable
// code, a place whose "lat" is no number for `nonNumericPostalCode`, or the status of
// `setPostalCodeStatus`; it counts its requests per code.
#pragma once

#include "domain/map/map_service_hosts.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <optional>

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
        // Milliseconds from the stand-in's construction to the request's arrival.
        qint64 atMs = 0;
    };

    static constexpr auto fixtureAddress = "Marienplatz 1, München";
    // The street beside the demo garden.
    static constexpr auto demoGardenAddress = "Lichtwiese, Darmstadt";
    static constexpr double demoGardenAddressLatitude = 49.87285;
    static constexpr double demoGardenAddressLongitude = 8.65215;

    // The ground the terrain tiles encode. `analytic`: 400 m with a hill beside the
    // demo garden, a valley west of it and a 2 % rise to the north-east; `flat`: `height`
    // everywhere; `plane`: `low` west of `west`, `high` east of `east`, even between.
    struct TerrainGround
    {
        enum class Kind { analytic, flat, plane };
        Kind kind = Kind::analytic;
        double height = 400.0;
        double west = 0.0;
        double east = 0.0;
        double low = 100.0;
        double high = 180.0;

        [[nodiscard]] static TerrainGround flat(double height) { return {Kind::flat, height}; }
        [[nodiscard]] static TerrainGround plane(double west, double east, double low = 100.0, double high = 180.0)
        {
            return {Kind::plane, 0.0, west, east, low, high};
        }
        [[nodiscard]] double heightAt(double latitude, double longitude) const;
    };
    // The demo garden's middle, where the analytic ground has its features.
    static constexpr double demoLatitude = 49.87225;
    static constexpr double demoLongitude = 8.65135;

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
    // /opentopomap, /nominatim, /elevation.
    [[nodiscard]] domain::MapServiceHosts hosts() const;

    // The postal code that finds no place (any country).
    static constexpr auto unresolvablePostalCode = "99999";
    // The postal code whose place has the "lat" "north" (any country).
    static constexpr auto nonNumericPostalCode = "00000";
    // The place a postal-code search finds: a place of the small table of known codes
    // (Berlin-Mitte for "10115" in "de", Darmstadt for "64283" in "de", Vienna's first
    // district for "1010" in "at"), else one derived from country and code, so each code has
    // a point of its own; none for `unresolvablePostalCode` and for an empty code or country.
    [[nodiscard]] static std::optional<QPointF> postalCodePoint(const QString &countryCode, const QString &postalCode);
    // How many postal-code searches asked for this code in this country (the country in
    // any case), since the start or `clearRequests`.
    [[nodiscard]] int postalCodeRequests(const QString &countryCode, const QString &postalCode) const;
    [[nodiscard]] int postalCodeRequestTotal() const;
    // Every postal-code search answers this status with an empty body (429, 500); 200 (the
    // default) answers places.
    void setPostalCodeStatus(int status) { m_postalCodeStatus = status; }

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

    void setTerrainGround(const TerrainGround &ground) { m_ground = ground; }
    // Tile keys "z_x_y" that answer 404.
    void setMissingTerrainTiles(QSet<QString> keys) { m_missingTerrain = std::move(keys); }
    // How many requests reached the terrain tile "z_x_y" (refused ones too).
    [[nodiscard]] int terrainRequests(const QString &key) const { return m_terrainRequests.value(key); }
    [[nodiscard]] int terrainRequestTotal() const;
    // The terrain-RGB tile of `ground`: each pixel encodes the height at its
    // north-west corner as (h + 10000)·10 in red, green and blue.
    [[nodiscard]] static QImage terrainTile(int z, int x, int y, const TerrainGround &ground);
    // The terrain-RGB pixel of a height, and an image as PNG bytes.
    [[nodiscard]] static QRgb terrainPixel(double height);
    [[nodiscard]] static QByteArray png(const QImage &image);

signals:
    void requestSeen();

private:
    void handle(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);

    QTcpServer m_server;
    QElapsedTimer m_clock;
    QList<Request> m_requests;
    int m_postalCodeStatus = 200;
    int m_delayMs = 0;
    int m_lateMs = 15000;
    TerrainGround m_ground;
    QSet<QString> m_missingTerrain;
    QHash<QString, int> m_terrainRequests;
};

} // namespace hortana::test
