// The map-services stand-in.
#include "support/map_services_stand_in.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace hortana::test {

namespace {

// Builds a complete HTTP answer in one byte array, so respond() can write it in a single call. The
// final branch names every status not listed here "Not Found", so a new status needs its own case.
QByteArray httpResponse(int status, const QByteArray &type, const QByteArray &body, bool cacheable = false)
{
    const QByteArray reason = status == 200   ? "OK"
                              : status == 401 ? "Unauthorized"
                              : status == 429 ? "Too Many Requests"
                              : status == 500 ? "Internal Server Error"
                                              : "Not Found";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    head += "Content-Type: " + type + "\r\n";
    // The length counts the body's bytes and not its characters, which matters for the blog feeds
    // with their umlauts.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (cacheable)
        head += "Cache-Control: public, max-age=86400\r\nLast-Modified: Mon, 01 Jan 2024 00:00:00 GMT\r\n";
    // One request per connection: this header announces what respond() does when it disconnects
    // after writing.
    head += "Connection: close\r\n\r\n";
    return head + body;
}

QByteArray json(const QJsonDocument &doc)
{
    return doc.toJson(QJsonDocument::Compact);
}

// A deterministic "terrain" for the elevation lookup, in metres.
double elevationAt(double latitude, double longitude)
{
    // The degrees go into sine and cosine as they are, so the ground changes within a few degrees.
    // Results are whole metres from 50 to 350; latitude 0 gives 200 at any longitude.
    return std::round(200.0 + 150.0 * std::sin(latitude * 3.0) * std::cos(longitude * 2.0));
}

// The elevation tiles below the satellite host: z, x and y.
const QRegularExpression &terrainPath()
{
    // Built once and shared by handle(), respond() and tileRequestCount(), so counting and
    // answering agree on what a terrain tile is. The three captures are z, x and y, in that order.
    static const QRegularExpression path(u"^/mapbox/v4/mapbox\\.terrain-rgb/(\\d+)/(\\d+)/(\\d+)\\.pngraw$"_qs);
    return path;
}

} // namespace

double MapServicesStandIn::TerrainGround::heightAt(double latitude, double longitude) const
{
    switch (kind) {
    case Kind::flat:
        return height;
    case Kind::plane:
        // Both edges are tested before the interpolation, so the division below runs only when
        // west < longitude < east and its divisor is above zero.
        if (longitude <= west)
            return low;
        if (longitude >= east)
            return high;
        // With west 8, east 9 and heights 100 to 180, longitude 8.25 gives 100 + 80 · 0.25 = 120
        // m.
        return low + (high - low) * (longitude - west) / (east - west);
    case Kind::analytic:
        break;
    }
    // Metres east and north of the demo garden.
    const double x = (longitude - demoLongitude) * 111320.0 * std::cos(demoLatitude * M_PI / 180.0);
    // Degrees of latitude need no cosine factor, unlike the degrees of longitude above: at this
    // latitude one degree east is about 71.7 km, one degree north 111.32 km.
    const double y = (latitude - demoLatitude) * 111320.0;
    // A bell-shaped hill, 18 m high, with its top 60 m east and 40 m north of the middle. At 45 m
    // from the top it still adds about 10.9 m.
    const double hill = 18.0 * std::exp(-((x - 60.0) * (x - 60.0) + (y - 40.0) * (y - 40.0)) / (2.0 * 45.0 * 45.0));
    // Zero on the valley's floor line, which leans west towards the north: x is -70 at y = 0 and
    // -100 at y = 100. The distance is measured along x, not at a right angle to the line.
    const double valleyAxis = x + 70.0 + 0.3 * y;
    const double valley = -10.0 * std::exp(-valleyAxis * valleyAxis / (2.0 * 20.0 * 20.0));
    // (0.6, 0.8) has length 1, so the factor 0.02 is the true slope in that direction: 100 m along
    // it (x = 60, y = 80) rises 0.02 · (36 + 64) = 2 m.
    const double tilt = 0.02 * (0.6 * x + 0.8 * y);
    return 400.0 + hill + valley + tilt;
}

QImage MapServicesStandIn::terrainTile(int z, int x, int y, const TerrainGround &ground)
{
    // The scan lines are written as QRgb below, which needs a format with 32 bits per pixel.
    QImage image(256, 256, QImage::Format_RGB32);
    // The width of the whole world in pixels at this zoom, for example 1024 at z = 2.
    const double world = 256.0 * std::exp2(z);
    for (int row = 0; row < 256; ++row) {
        // The inverse Web Mercator projection: n runs from π at the world's top edge to -π at the
        // bottom. For tile 0/0/0, row 0 gives about 85.05° and row 128 gives 0°. Latitude is the
        // same along a row, so it is computed once outside the inner loop.
        const double n = M_PI - 2.0 * M_PI * (y * 256.0 + row) / world;
        const double latitude = 180.0 / M_PI * std::atan(std::sinh(n));
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int col = 0; col < 256; ++col) {
            // Longitude is linear in the pixel column: z = 1, x = 1, col = 0 gives 256 / 512 · 360
            // - 180 = 0°.
            const double longitude = (x * 256.0 + col) / world * 360.0 - 180.0;
            line[col] = terrainPixel(ground.heightAt(latitude, longitude));
        }
    }
    return image;
}

QRgb MapServicesStandIn::terrainPixel(double height)
{
    // Heights are rounded to steps of 0.1 m. For 400 m the value is 104000, which splits into red
    // 1, green 150 and blue 64 (65536 + 150 · 256 + 64).
    const auto v = qint64(std::llround((height + 10000.0) * 10.0));
    return qRgb(int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff));
}

// PNG is lossless, which the terrain tiles depend on: a change of 1 in the red byte would move a
// height by 6553.6 m.
QByteArray MapServicesStandIn::png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Sums a tally kept apart from the request list, so clearRequests() does not reset it and the
// list's size limit does not lower it.
int MapServicesStandIn::terrainRequestTotal() const
{
    int total = 0;
    for (const int count : m_terrainRequests)
        total += count;
    return total;
}

MapServicesStandIn::MapServicesStandIn(QObject *parent)
    : QObject(parent)
{
    // Started before any connection can arrive, because handle() stamps each request from this
    // clock.
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Takes every waiting connection, so none is left in the queue if several are pending at
        // one signal.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool MapServicesStandIn::start(quint16 port)
{
    // Listens on the loopback address only. False means the port could not be taken; with port 0,
    // ask port() afterwards for the one chosen.
    return m_server.listen(QHostAddress::LocalHost, port);
}

QString MapServicesStandIn::baseUrl() const
{
    // The port is known only while the server listens, so call start() before this, blogUrl() or
    // hosts().
    return u"http://127.0.0.1:%1"_qs.arg(port());
}

domain::MapServiceHosts MapServicesStandIn::hosts() const
{
    // The result is a set of plain addresses with the current port written in; it does not follow
    // a later change of port.
    domain::MapServiceHosts hosts;
    hosts.openStreetMapTiles = baseUrl() + u"/osm"_qs;
    hosts.mapbox = baseUrl() + u"/mapbox"_qs;
    hosts.thunderforest = baseUrl() + u"/thunderforest"_qs;
    hosts.esriImagery = baseUrl() + u"/esri"_qs;
    hosts.openTopoMap = baseUrl() + u"/opentopomap"_qs;
    hosts.nominatim = baseUrl() + u"/nominatim"_qs;
    hosts.openElevation = baseUrl() + u"/elevation"_qs;
    return hosts;
}

// In the returned point x is the latitude and y the longitude; respond() reads them that way.
std::optional<QPointF> MapServicesStandIn::postalCodePoint(const QString &countryCode, const QString &postalCode)
{
    // Trimming and lower case make " DE " and "de" the same country, both for the table and for
    // the hash.
    const QString country = countryCode.trimmed().toLower();
    const QString code = postalCode.trimmed();
    if (country.isEmpty() || code.isEmpty() || code == QString::fromLatin1(unresolvablePostalCode))
        return std::nullopt;
    struct Known
    {
        const char16_t *country;
        const char16_t *code;
        QPointF point;
    };
    static const Known known[] = {
        {u"de", u"10115", {52.5323, 13.3846}},
        {u"de", u"64283", {49.8728, 8.6512}},
        {u"at", u"1010", {48.2084, 16.3725}},
    };
    for (const Known &entry : known)
        if (country == entry.country && code == entry.code)
            return entry.point;
    // The hash is split so that latitude and longitude vary separately: its remainder by 5000 sets
    // the latitude (47.5 to 52.499), the quotient the longitude (6.0 to 14.999). A hash of
    // 12345678 gives 678 and 2469, so 48.178 and 8.469.
    const uint h = qHash(country + u'-' + code);
    return QPointF(47.5 + (h % 5000) / 1000.0, 6.0 + ((h / 5000) % 9000) / 1000.0);
}

namespace {

// Shared by the counters and respond(), so what is counted is what is answered as a postal-code
// search. The mere presence of "q", even empty, makes it a text search.
bool isPostalCodeSearch(const MapServicesStandIn::Request &request)
{
    return request.path == u"/nominatim/search" && request.query.hasQueryItem(u"postalcode"_qs) &&
           !request.query.hasQueryItem(u"q"_qs);
}

// The country of a postal-code search: "countrycodes" or, as some callers write it, "country".
QString searchedCountry(const MapServicesStandIn::Request &request)
{
    // "countrycodes" wins when a request carries both.
    const QString key = request.query.hasQueryItem(u"countrycodes"_qs) ? u"countrycodes"_qs : u"country"_qs;
    return request.query.queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

int MapServicesStandIn::postalCodeRequests(const QString &countryCode, const QString &postalCode) const
{
    // The code must match exactly, without the trimming that postalCodePoint() does. Only requests
    // still in the list count.
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(), [&](const Request &r) {
        return isPostalCodeSearch(r) &&
               searchedCountry(r).compare(countryCode, Qt::CaseInsensitive) == 0 &&
               r.query.queryItemValue(u"postalcode"_qs, QUrl::FullyDecoded) == postalCode;
    }));
}

int MapServicesStandIn::postalCodeRequestTotal() const
{
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(), isPostalCodeSearch));
}

int MapServicesStandIn::tileRequestCount() const
{
    // Counts by exclusion and not by success, so a tile request refused for its missing key counts
    // too.
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(), [](const Request &r) {
        return !r.path.startsWith(u"/nominatim") && !r.path.startsWith(u"/elevation") &&
               !terrainPath().match(r.path).hasMatch();
    }));
}

QImage MapServicesStandIn::tileImage(int z, int x, int y, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // Neighbouring tiles get different hues, all pale: z = 1, x = 2, y = 3 gives (74 + 273 + 53) %
    // 360 = 40.
    const QColor base = QColor::fromHsv((x * 37 + y * 91 + z * 53) % 360, 40, 235);
    image.fill(base);
    QPainter painter(&image);
    // Eight cells a side at either size: 32 pixels for a 256 tile, 64 for a 512 one.
    const int cell = size / 8;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if ((i + j) % 2 == 0)
                painter.fillRect(i * cell, j * cell, cell, cell, base.darker(108));
        }
    }
    // The border grows with the tile, 1 pixel at 256 and 2 at 512, so it looks equally wide when
    // both are shown at the same size.
    painter.setPen(QPen(QColor(120, 120, 120), std::max(1, size / 256)));
    painter.drawRect(0, 0, size - 1, size - 1);
    return image;
}

QString MapServicesStandIn::blogUrl() const
{
    return baseUrl() + u"/blog/"_qs;
}

QByteArray MapServicesStandIn::blogFeed(const QString &path)
{
    // Three small feeds of the product blog: German with three articles (the newest first),
    // English with one whose date cannot be read, the general one empty. "/blog/missing/"
    // and anything else answer 404.
    const auto item = [](const char *title, const char *date, const char *description) {
        // The link is made from the title: "Mulch im Winter" ends in "mulch-im-winter". Texts go
        // into the XML unescaped, so they must not hold "&" or "<".
        return QByteArray("<item><title>") + title + "</title><link>https://blog.hortana.example/" +
               QByteArray(title).toLower().replace(' ', '-') + "</link><description>" + description +
               "</description><pubDate>" + date + "</pubDate></item>";
    };
    const auto channel = [](const QByteArray &items) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>"
                          "<title>Hortana</title><link>https://blog.hortana.example/</link>"
                          "<description>News</description>") +
               items + "</channel></rss>";
    };
    if (path == u"/blog/category/de/feed/")
        return channel(item("Pflanzzeit im Waldgarten", "Thu, 05 Mar 2026 08:00:00 +0000",
                            "Jetzt ist die Zeit, Obstbäume zu setzen.") +
                       item("Mulch im Winter", "Mon, 02 Feb 2026 08:00:00 +0000", "Warum Mulch den Boden schützt.") +
                       item("Hecken für Vögel", "Fri, 09 Jan 2026 08:00:00 +0000", "Welche Sträucher Vögel nähren."));
    if (path == u"/blog/category/en/feed/")
        return channel(item("Planting time", "sometime soon", "Now is the time to plant fruit trees."));
    // A channel without items is still a non-empty text, so respond() sends it with 200, unlike
    // the empty result below, which becomes 404.
    if (path == u"/blog/category/app/feed/")
        return channel({});
    return {};
}

void MapServicesStandIn::handle(QTcpSocket *socket)
{
    // Requests here are small GETs: wait for the end of the header block.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // The headers may arrive in several pieces. What has come so far is kept on the socket itself,
    // so each connection has its own buffer, and the next readyRead continues from it.
    socket->setProperty("buffer", buffer);
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Reading with value() makes a short or empty request line yield empty fields instead of an
    // index out of range. Trimming removes the carriage return left by the split.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = QString::fromLatin1(requestLine.value(0));
    const QUrl url(QString::fromLatin1(requestLine.value(1)));
    request.path = url.path();
    request.query = QUrlQuery(url);
    request.atMs = m_clock.elapsed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = colon > 0 ? line.left(colon).trimmed().toLower() : QByteArray();
        if (name == "user-agent")
            request.userAgent = line.mid(colon + 1).trimmed();
        else if (name == "accept-language")
            request.acceptLanguage = line.mid(colon + 1).trimmed();
    }
    // A long-running stand-in (under dev-cloud) keeps only the latest requests.
    if (m_requests.size() >= 10000)
        m_requests.removeFirst();
    // Recorded before any delay or answer, so a request that the client cancels is still in the
    // list.
    m_requests.append(request);
    if (const auto m = terrainPath().match(request.path); m.hasMatch())
        ++m_terrainRequests[m.captured(1) + u'_' + m.captured(2) + u'_' + m.captured(3)];
    // Comes after the recording and before the answer: a connected slot can already find the
    // request, and a delay it sets applies to this very request.
    emit requestSeen();
    const bool late = request.path == u"/nominatim/search" &&
                      request.query.queryItemValue(u"q"_qs, QUrl::FullyDecoded).contains(u"late"_qs);
    // The late wait replaces the general delay; the two are not added.
    if (const int delay = late ? m_lateMs : m_delayMs; delay > 0) {
        // A client that gives up during the delay gets its socket deleted, which turns the guard
        // null and drops the answer. The request is captured by value because the local one is
        // gone by then.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(delay, this, [this, guard, request] {
            if (guard)
                respond(guard, request);
        });
    } else {
        respond(socket, request);
    }
}

void MapServicesStandIn::respond(QTcpSocket *socket, const Request &request)
{
    // The lazy middle part skips style or layer segments, so the last three numbers are taken.
    // "/osm/3/4/2.png" gives 3, 4 and 2 without "@2x".
    static const QRegularExpression tilePath(
        u"^/(osm|mapbox|thunderforest|esri|opentopomap)/.*?(\\d+)/(\\d+)/(\\d+)(@2x)?(\\.png)?$"_qs);
    QByteArray answer;
    if (const auto t = terrainPath().match(request.path); t.hasMatch()) {
        const int z = t.captured(1).toInt(), x = t.captured(2).toInt(), y = t.captured(3).toInt();
        const QString key = u"%1_%2_%3"_qs.arg(z).arg(x).arg(y);
        // The key is checked first, so a request without one gets 401 even for a missing tile. The
        // test z > 22 stands before the shifts and keeps 1 << z within an int; at z = 2, x and y
        // may be 0 to 3.
        if (request.query.queryItemValue(u"access_token"_qs).isEmpty())
            answer = httpResponse(401, "text/plain", "missing key");
        else if (m_missingTerrain.contains(key) || z > 22 || x < 0 || y < 0 || x >= (1 << z) || y >= (1 << z))
            answer = httpResponse(404, "text/plain", "not found");
        else
            answer = httpResponse(200, "image/png", png(terrainTile(z, x, y, m_ground)));
    } else if (const auto m = tilePath.match(request.path); m.hasMatch()) {
        const QString service = m.captured(1);
        // The keyed services refuse a request without a key, as the real ones do.
        const bool refused = (service == u"mapbox" && request.query.queryItemValue(u"access_token"_qs).isEmpty()) ||
                             (service == u"thunderforest" && request.query.queryItemValue(u"apikey"_qs).isEmpty());
        if (refused) {
            answer = httpResponse(401, "text/plain", "missing key");
        } else {
            const int size = m.captured(5).isEmpty() ? 256 : 512;
            const QImage tile = tileImage(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), size);
            // Map tiles are marked cacheable, so a client with a cache may not ask again; the
            // terrain answers above carry no such header.
            answer = httpResponse(200, "image/png", png(tile), true);
        }
    } else if (isPostalCodeSearch(request) && m_postalCodeStatus != 200) {
        answer = httpResponse(m_postalCodeStatus, "text/plain", {});
    } else if (isPostalCodeSearch(request)) {
        QJsonArray results;
        const QString code = request.query.queryItemValue(u"postalcode"_qs, QUrl::FullyDecoded);
        // Tested before postalCodePoint(), which would otherwise derive an ordinary place for this
        // code.
        if (code == QString::fromLatin1(nonNumericPostalCode)) {
            results.append(QJsonObject{{u"lat"_qs, u"north"_qs}, {u"lon"_qs, u"8.65"_qs}, {u"display_name"_qs, code}});
        } else if (const auto point = postalCodePoint(searchedCountry(request), code)) {
            results.append(QJsonObject{{u"place_id"_qs, int(qHash(code) % 100000)},
                                       {u"lat"_qs, QString::number(point->x(), 'f', 7)},
                                       {u"lon"_qs, QString::number(point->y(), 'f', 7)},
                                       {u"display_name"_qs, code}});
        }
        // A code without a place leaves the array empty, so the answer is 200 with [], not an
        // error.
        answer = httpResponse(200, "application/json", json(QJsonDocument(results)));
    } else if (request.path == u"/nominatim/search") {
        const QString q = request.query.queryItemValue(u"q"_qs, QUrl::FullyDecoded);
        QJsonArray results;
        if (q == QString::fromUtf8(fixtureAddress)) {
            results.append(QJsonObject{{u"lat"_qs, u"48.5"_qs}, {u"lon"_qs, u"11.25"_qs},
                                       {u"display_name"_qs, QString::fromUtf8(fixtureAddress)}});
        } else if (q == QString::fromUtf8(demoGardenAddress)) {
            results.append(QJsonObject{{u"lat"_qs, QString::number(demoGardenAddressLatitude, 'f', 5)},
                                       {u"lon"_qs, QString::number(demoGardenAddressLongitude, 'f', 5)},
                                       {u"display_name"_qs, QString::fromUtf8(demoGardenAddress)}});
        } else if (q.contains(u"fails"_qs)) {
            // Filling the answer here keeps the check after this chain from replacing it with a
            // list of results.
            answer = httpResponse(500, "text/plain", "server error");
        } else if (q.contains(u"garbled"_qs)) {
            answer = httpResponse(200, "application/json", "<html>busy</html>");
        } else if (!q.trimmed().isEmpty() && !q.contains(u"nowhere"_qs)) {
            // One result per query, placed by a hash of the text so answers are stable.
            const uint h = qHash(q.trimmed().toLower());
            // The same ranges as in postalCodePoint(), but hashed from the trimmed lower-case
            // text, so "Berlin" and " berlin " find one place.
            const double lat = 47.5 + (h % 5000) / 1000.0;
            const double lon = 6.0 + ((h / 5000) % 9000) / 1000.0;
            results.append(QJsonObject{{u"place_id"_qs, int(h % 100000)},
                                       {u"lat"_qs, QString::number(lat, 'f', 7)},
                                       {u"lon"_qs, QString::number(lon, 'f', 7)},
                                       {u"display_name"_qs, q.trimmed() + u", Deutschland"_qs},
                                       {u"boundingbox"_qs, QJsonArray{QString::number(lat - 0.01, 'f', 7),
                                                                       QString::number(lat + 0.01, 'f', 7),
                                                                       QString::number(lon - 0.01, 'f', 7),
                                                                       QString::number(lon + 0.01, 'f', 7)}}});
        }
        // Still empty means no special answer was chosen. Blank texts and those with "nowhere"
        // also arrive here, with no results, and get [].
        if (answer.isEmpty())
            answer = httpResponse(200, "application/json", json(QJsonDocument(results)));
    } else if (request.path == u"/elevation/api/v1/lookup") {
        QJsonArray results;
        // Locations come as "lat,lon|lat,lon". A piece without exactly two parts is skipped, so
        // "50,8|x" returns one result and the list can be shorter than the request.
        for (const QString &pair : request.query.queryItemValue(u"locations"_qs, QUrl::FullyDecoded).split(u'|')) {
            const QStringList parts = pair.split(u',');
            if (parts.size() != 2)
                continue;
            const double lat = parts[0].toDouble(), lon = parts[1].toDouble();
            results.append(QJsonObject{{u"latitude"_qs, lat}, {u"longitude"_qs, lon},
                                       {u"elevation"_qs, elevationAt(lat, lon)}});
        }
        answer = httpResponse(200, "application/json", json(QJsonDocument(QJsonObject{{u"results"_qs, results}})));
    } else if (const QByteArray feed = blogFeed(request.path); !feed.isEmpty()) {
        answer = httpResponse(200, "application/rss+xml", feed);
    } else {
        answer = httpResponse(404, "text/plain", "not found");
    }
    socket->write(answer);
    // Closes only after the written bytes have been sent; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}

} // namespace hortana::test
