// The garden tables for QML.
#include "presentation/garden_editor/garden_site_tables_qml.h"

#include "domain/core/climate_utils_complex.h"
#include "domain/core/site_colours.h"
#include "services/garden/garden_site_tables.h"
#include "services/statistics/garden_type_translations.h"

#include <QColor>

#include <algorithm>

namespace hortana::presentation {

namespace {

// Turns the domain and service tables into lists and maps that QML can read. Nothing is kept
// between calls: each list is built anew from its table. Types and biomes go out under their
// stored names, and the functions taking a type name parse it back into the enum.
QVariantList tilesOf(const QList<services::SiteTile> &tiles)
{
    QVariantList out;
    for (const services::SiteTile &tile : tiles)
        out.append(QVariantMap{{u"code"_qs, tile.code}, {u"labelKey"_qs, tile.labelKey}, {u"picture"_qs, tile.picture}});
    return out;
}

// Both ends are included and the place in the list stands for the key: for pH 3 to 12 there are
// ten colours, with pH 7 at index 4. A key missing from the table gives a fully transparent colour
// and keeps the later ones in place.
QVariantList coloursOf(const QHash<qint64, quint32> &table, qint64 from, qint64 to)
{
    QVariantList out;
    for (qint64 v = from; v <= to; ++v)
        out.append(QColor::fromRgba(table.value(v)));
    return out;
}

// Holds only while community is the last type and the values run from 0 without gaps; a type
// declared after it would not be listed.
constexpr int gardenTypeCount = int(domain::GardenType::community) + 1;

} // namespace

QVariantList GardenSiteTables::soilTypes()
{
    return tilesOf(services::soilTypeTiles());
}

QVariantList GardenSiteTables::soilConditions()
{
    return tilesOf(services::soilConditionTiles());
}

QVariantList GardenSiteTables::biomes()
{
    QVariantList out;
    for (const services::BiomeData &biome : services::getAllBiomes())
        out.append(QVariantMap{{u"code"_qs, domain::ecosystemName(biome.code)},
                               {u"labelKey"_qs, biome.labelKey},
                               {u"picture"_qs, biome.picture},
                               {u"colour"_qs, QColor::fromRgba(biome.colour)}});
    return out;
}

QVariantList GardenSiteTables::gardenTypes()
{
    QVariantList out;
    for (int i = 0; i < gardenTypeCount; ++i) {
        const auto type = domain::GardenType(i);
        const QString name = domain::gardenTypeName(type);
        // The label key is built from the stored name, so "open" gives tGARDEN_TYPE_OPEN; renaming
        // a type changes its key as well.
        out.append(QVariantMap{{u"name"_qs, name},
                               {u"labelKey"_qs, u"tGARDEN_TYPE_"_qs + name.toUpper()},
                               {u"icon"_qs, services::getIconForGardenType(type)}});
    }
    return out;
}

QVariantList GardenSiteTables::visibilities()
{
    QVariantList out;
    // The form stores these codes as they stand and compares with "private" for isPrivate, so the
    // spelling must agree in both places.
    for (const char *code : {"private", "public1_view", "public2_vision", "public3_events", "public4_geodata"}) {
        const QString text = QString::fromLatin1(code);
        out.append(QVariantMap{{u"code"_qs, text}, {u"labelKey"_qs, u"tGARDEN_VISIBILITY_"_qs + text.toUpper()}});
    }
    return out;
}

QVariantList GardenSiteTables::zoneColours()
{
    return coloursOf(domain::hardinessZoneColours(), 1, 13);
}

QVariantList GardenSiteTables::phColours()
{
    return coloursOf(domain::phValueColours(), 3, 12);
}

QVariantMap GardenSiteTables::zoneRange(int zone)
{
    // The zone is passed on as text and unclamped, unlike in zoneColour.
    const domain::CelsiusRange range = domain::ClimateUtilsComplex::zoneStringToCelsiusRange(QString::number(zone));
    return {{u"minC"_qs, range.minC}, {u"maxC"_qs, range.maxC}};
}

QString GardenSiteTables::zoneLabel(int zone)
{
    const domain::CelsiusRange range = domain::ClimateUtilsComplex::zoneStringToCelsiusRange(QString::number(zone));
    return u"Zone %1  (%2…%3 °C)"_qs.arg(zone).arg(range.minC).arg(range.maxC);
}

QColor GardenSiteTables::zoneColour(int zone)
{
    // Zone 0 takes the colour of zone 1, and zone 20 that of zone 13.
    return QColor::fromRgba(domain::hardinessZoneColours().value(std::clamp(zone, 1, 13)));
}

QStringList GardenSiteTables::toggled(const QStringList &codes, const QString &code)
{
    QStringList out = codes;
    // Only the first match is removed, so a code listed twice stays once.
    if (!out.removeOne(code))
        out.append(code);
    return out;
}

QString GardenSiteTables::celebrationTypeKey(const QString &name)
{
    // The empty name is settled before parsing, which keeps a garden without type apart from an
    // open one.
    if (name.isEmpty())
        return services::getTranslationForGardenType(domain::GardenType::private_);
    const domain::GardenType type = domain::GardenTypeExtension::fromString(name);
    if (type == domain::GardenType::open)
        return u"tGarden"_qs;
    return services::getTranslationForGardenType(type);
}

QString GardenSiteTables::gardenTypeIcon(const QString &name)
{
    if (name.isEmpty())
        return services::getIconForGardenType(std::nullopt);
    return services::getIconForGardenType(domain::GardenTypeExtension::fromString(name));
}

} // namespace hortana::presentation
