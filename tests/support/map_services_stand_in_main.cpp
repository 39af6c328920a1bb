// Runs the map-services stand-in on its own, for scripts/dev-cloud and for
// trying the app against it: prints the base URLs as environment lines.
#include "support/map_services_stand_in.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    const QStringList args = app.arguments();
    // A trailing --port with no value keeps port 0, and text that is no number also gives 0.
    if (const qsizetype at = args.indexOf(u"--port"_qs); at >= 0 && at + 1 < args.size())
        port = quint16(args.at(at + 1).toUInt());
    hortana::test::MapServicesStandIn server;
    if (!server.start(port)) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    const auto hosts = server.hosts();
    QTextStream out(stdout);
    out << "HORTANA_OSM_TILE_URL=" << hosts.openStreetMapTiles << '\n'
        << "HORTANA_MAPBOX_URL=" << hosts.mapbox << '\n'
        << "HORTANA_THUNDERFOREST_URL=" << hosts.thunderforest << '\n'
        << "HORTANA_ESRI_URL=" << hosts.esriImagery << '\n'
        << "HORTANA_OPENTOPOMAP_URL=" << hosts.openTopoMap << '\n'
        << "HORTANA_NOMINATIM_URL=" << hosts.nominatim << '\n'
        << "HORTANA_ELEVATION_URL=" << hosts.openElevation << '\n'
        << "HORTANA_BLOG_URL=" << server.blogUrl() << '\n';
    // exec() blocks while the server runs, so without this flush a reader on a pipe would wait for
    // lines still held in the buffer.
    out.flush();
    return app.exec();
}
