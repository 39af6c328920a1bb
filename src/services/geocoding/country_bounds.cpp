// The country box table: 46 countries, south-west and north-east corners in degrees.
#include "services/geocoding/country_bounds.h"

#include "domain/core/logger.h"

#include <QHash>

namespace hortana::services {

namespace {

struct Row
{
    const char *code;
    double south, west, north, east;
};

constexpr Row rows[] = {
    {"DE", 47.27, 5.87, 55.1, 15.04},      {"AT", 46.37, 9.53, 49.02, 17.16},
    {"CH", 45.82, 5.96, 47.81, 10.49},     {"FR", 41.26, -5.45, 51.27, 9.87},
    {"IT", 36.65, 6.63, 47.1, 18.52},      {"ES", 27.64, -18.16, 43.79, 4.33},
    {"PT", 36.96, -9.56, 42.15, -6.19},    {"NL", 50.75, 3.36, 53.55, 7.23},
    {"BE", 49.5, 2.54, 51.51, 6.41},       {"LU", 49.45, 5.73, 50.18, 6.53},
    {"PL", 49.0, 14.12, 54.84, 24.15},     {"CZ", 48.55, 12.09, 51.06, 18.86},
    {"SK", 47.73, 16.84, 49.61, 22.56},    {"HU", 45.74, 16.11, 48.58, 22.9},
    {"SI", 45.42, 13.38, 46.88, 16.6},     {"HR", 42.39, 13.5, 46.55, 19.45},
    {"RO", 43.62, 20.26, 48.27, 29.68},    {"BG", 41.23, 22.36, 44.22, 28.61},
    {"GR", 34.8, 19.37, 41.75, 28.25},     {"SE", 55.34, 11.11, 69.06, 24.17},
    {"NO", 57.99, 4.65, 71.38, 31.08},     {"FI", 59.45, 19.08, 70.09, 31.59},
    {"DK", 54.56, 8.07, 57.75, 15.19},     {"IE", 51.39, -10.48, 55.44, -6.0},
    {"GB", 49.87, -8.65, 60.86, 1.76},     {"IS", 63.3, -24.55, 66.53, -13.5},
    {"US", 24.52, -124.77, 49.38, -66.95}, {"CA", 41.68, -141.0, 83.11, -52.62},
    {"MX", 14.53, -118.45, 32.72, -86.7},  {"BR", -33.75, -73.99, 5.27, -34.79},
    {"AR", -55.19, -73.56, -21.78, -53.64}, {"CL", -56.0, -75.64, -17.5, -66.42},
    {"PE", -18.35, -81.33, -0.04, -68.65}, {"CO", -4.23, -79.02, 12.46, -66.87},
    {"ZA", -34.83, 16.45, -22.13, 32.89},  {"EG", 21.99, 24.7, 31.65, 35.0},
    {"MA", 27.66, -13.17, 35.92, -1.01},   {"NG", 4.27, 2.68, 13.89, 14.68},
    {"KE", -4.68, 33.9, 5.02, 41.91},      {"CN", 18.15, 73.55, 53.56, 134.77},
    {"JP", 24.05, 122.93, 45.52, 145.82},  {"IN", 6.55, 68.11, 35.67, 97.4},
    {"RU", 41.19, 19.64, 81.86, 180.0},    {"TR", 35.81, 25.66, 42.1, 44.82},
    {"AU", -43.74, 113.34, -10.68, 153.57}, {"NZ", -47.29, 166.44, -34.39, 178.56},
};

const QHash<QString, domain::LatLngBounds> &table()
{
    static const QHash<QString, domain::LatLngBounds> bounds = [] {
        QHash<QString, domain::LatLngBounds> result;
        for (const Row &row : rows)
            result.insert(QString::fromLatin1(row.code), {row.north, row.south, row.east, row.west});
        return result;
    }();
    return bounds;
}

} // namespace

std::optional<domain::LatLngBounds> CountryBounds::find(const QString &code)
{
    const auto it = table().constFind(code.toUpper());
    if (it == table().constEnd())
        return std::nullopt;
    return *it;
}

domain::LatLngBounds CountryBounds::get(const QString &code)
{
    if (const auto found = find(code)) {
        domain::logger.debug(u"CountryBounds loaded for "_qs + code);
        return *found;
    }
    domain::logger.debug(u"CountryBounds: no bounds for "_qs + code + u" → fallback DE"_qs);
    return table().value(QStringLiteral("DE"));
}

} // namespace hortana::services
