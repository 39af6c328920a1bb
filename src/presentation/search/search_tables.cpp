// The search controls' tables, read from the services' and the domain's own tables.
#include "presentation/search/search_tables.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/site_colours.h"
#include "services/climate/climate_labels.h"
#include "services/garden/garden_site_tables.h"
#include "services/plant_uses/use_icon_tables.h"

namespace hortana::presentation {

namespace {

QVariantMap tileOf(const services::SiteTile &tile)
{
    return {{u"code"_qs, tile.code}, {u"labelKey"_qs, tile.labelKey}, {u"picture"_qs, tile.picture}};
}

QVariantList iconsOf(const QList<services::UseIcon> &icons)
{
    QVariantList out;
    for (const services::UseIcon &icon : icons)
        out.append(QVariantMap{{u"code"_qs, icon.code}, {u"icon"_qs, icon.icon}});
    return out;
}

QVariantList coloursOf(const QHash<qint64, quint32> &table, int count)
{
    QVariantList out;
    for (int i = 1; i <= count; ++i)
        out.append(QColor::fromRgba(table.value(i, 0xFF9E9E9E)));
    return out;
}

const QHash<qint64, quint32> &climateColours()
{
    static const QHash<qint64, quint32> colours{
        {1, 0xFF00B7FF}, {2, 0xFFFCFF7C}, {3, 0xFFFF8B1E}, {4, 0xFFFF2C21}, {5, 0xFF009E23}};
    return colours;
}

// The filter's biome flag of each landscape kind.
QString biomeFlag(domain::Ecosystem code)
{
    switch (code) {
    case domain::Ecosystem::F: return u"forest"_qs;
    case domain::Ecosystem::S: return u"steppe"_qs;
    case domain::Ecosystem::M: return u"montan"_qs;
    case domain::Ecosystem::O: return u"openland"_qs;
    case domain::Ecosystem::W: return u"wetland"_qs;
    case domain::Ecosystem::E: return u"edge"_qs;
    case domain::Ecosystem::U: return u"urban"_qs;
    case domain::Ecosystem::C: return u"culture"_qs;
    case domain::Ecosystem::K: return u"coast"_qs;
    }
    return {};
}

} // namespace

QVariantList SearchTables::soilTypeTiles()
{
    QVariantList out;
    for (const services::SiteTile &tile : services::soilTypeTiles())
        out.append(tileOf(tile));
    return out;
}

QVariantList SearchTables::limeStoneTiles()
{
    // Stone is "R": "S" is salt here and heavy soil in the soil selector.
    QVariantList out;
    for (const char *code : {"R", "K", "S", "P"}) {
        for (const services::SiteTile &tile : services::soilConditionTiles()) {
            if (tile.code == QLatin1String(code))
                out.append(tileOf(tile));
        }
    }
    return out;
}

QVariantList SearchTables::ediblePartIcons()
{
    return iconsOf(services::ediblePartIcons());
}

QVariantList SearchTables::medicinalUseIcons()
{
    return iconsOf(services::medicinalUseIcons());
}

QVariantList SearchTables::otherUseIcons()
{
    return iconsOf(services::otherUseIcons());
}

QVariantList SearchTables::climateZoneColours()
{
    return coloursOf(climateColours(), 5);
}

QVariantList SearchTables::hardinessZoneColours()
{
    return coloursOf(domain::hardinessZoneColours(), 13);
}

QVariantList SearchTables::moistureColours()
{
    return coloursOf(domain::moistureColours(), 9);
}

QVariantList SearchTables::getAllBiomes()
{
    QVariantList out;
    for (const services::BiomeData &biome : services::getAllBiomes())
        out.append(QVariantMap{{u"code"_qs, domain::ecosystemName(biome.code)},
                               {u"flag"_qs, biomeFlag(biome.code)},
                               {u"label"_qs, app::translated(biome.labelKey)},
                               {u"picture"_qs, biome.picture},
                               {u"colour"_qs, QColor::fromRgba(biome.colour)}});
    return out;
}

QColor SearchTables::climateZoneColour(int zone)
{
    return QColor::fromRgba(climateColours().value(zone, 0xFF9E9E9E));
}

QColor SearchTables::hardinessZoneColour(int zone)
{
    return QColor::fromRgba(domain::hardinessZoneColours().value(zone, 0xFF9E9E9E));
}

QColor SearchTables::moistureColour(int level)
{
    return QColor::fromRgba(domain::moistureColours().value(level, 0xFF2196F3));
}

QString SearchTables::moistureLabel(int level)
{
    return services::textLabelMoist(level, [](const QString &key, const QVariantMap &) { return app::translated(key); });
}

} // namespace hortana::presentation
