// The table of country start views.
#include "domain/map/country_map_view.h"

#include <array>

namespace hortana::domain {

namespace {

struct Row
{
    const char16_t *code;
    double latitude;
    double longitude;
    double zoom;
};

constexpr std::array<Row, 37> countryViews{{
    {u"DE", 51.16, 10.45, 5.2},  {u"AT", 47.6, 14.1, 6.3},    {u"CH", 46.8, 8.23, 6.8},
    {u"NL", 52.13, 5.29, 6.8},   {u"BE", 50.64, 4.66, 7.0},   {u"LU", 49.81, 6.13, 8.5},
    {u"FR", 46.6, 2.5, 5.2},     {u"IT", 42.5, 12.5, 5.2},    {u"ES", 40.2, -3.7, 5.3},
    {u"PT", 39.5, -8.0, 6.0},    {u"GB", 54.0, -2.5, 5.2},    {u"IE", 53.2, -8.0, 6.2},
    {u"DK", 56.0, 10.0, 6.3},    {u"SE", 62.0, 15.0, 4.2},    {u"NO", 64.5, 12.0, 4.0},
    {u"FI", 64.0, 26.0, 4.3},    {u"PL", 52.0, 19.1, 5.5},    {u"CZ", 49.8, 15.5, 6.3},
    {u"SK", 48.7, 19.5, 6.5},    {u"HU", 47.16, 19.5, 6.5},   {u"RO", 45.9, 24.9, 5.8},
    {u"GR", 39.0, 22.0, 5.8},    {u"UA", 48.4, 31.2, 5.0},    {u"TR", 39.0, 35.2, 5.2},
    {u"RU", 61.5, 90.0, 2.5},    {u"US", 39.5, -98.4, 3.4},   {u"CA", 58.0, -100.0, 3.0},
    {u"MX", 23.6, -102.5, 4.3},  {u"BR", -14.2, -51.9, 3.3},  {u"AR", -38.4, -63.6, 3.3},
    {u"JP", 36.2, 138.3, 4.8},   {u"KR", 36.5, 127.8, 6.3},   {u"CN", 35.9, 104.2, 3.4},
    {u"IN", 22.0, 79.0, 4.0},    {u"AU", -25.3, 133.8, 3.4},  {u"NZ", -41.0, 173.0, 4.8},
    {u"ZA", -29.0, 24.0, 4.8},
}};

} // namespace

CountryMapView CountryMapView::forCountry(const std::optional<QString> &code)
{
    const QString key = code.value_or(QString()).trimmed().toUpper();
    for (const Row &row : countryViews) {
        if (key == QStringView(row.code))
            return {{row.latitude, row.longitude}, row.zoom};
    }
    return {{50.5, 9.0}, 4.0};
}

} // namespace hortana::domain
