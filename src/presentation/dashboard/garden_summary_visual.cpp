// The garden picture's colours, pictures and places.
#include "presentation/dashboard/garden_summary_visual.h"

#include "services/statistics/garden_plant_stats_service.h"

#include <QColor>
#include <QVariantList>

#include <array>

namespace hortana::presentation {

using domain::Ecosystem;
using domain::SoilConditions;
using domain::SoilType;

// Turns a garden's fields into the colour, image paths, text keys and figures that its picture is
// drawn from. summaryVisualValues gathers them all into one map; the other functions are lookups
// without state, each taking one value to one colour, path or offset. The lookups for soil type
// and fertility have an "unknown" picture for a missing value, but the map leaves those entries as
// empty strings instead of asking for it.
quint32 hardinessZoneColor(std::optional<qint64> zone)
{
    static constexpr std::array<quint32, 13> colors{
        0xFFECEAFF, 0xFF9DA8FF, 0xFF00585B, 0xFF008C91, 0xFF2DAAC6, 0xFF95E9F4, 0xFFFCFF7C,
        0xFFFFCA00, 0xFFFF8B1E, 0xFFFE531B, 0xFFFF2C21, 0xFFBEDC00, 0xFF009E23,
    };
    // Zones count from 1 and the array from 0: zone 1 reads index 0 and zone 13 reads index 12.
    // The upper limit follows the array's size, and the test for a missing zone must come first
    // because the others dereference it.
    if (!zone || *zone < 1 || *zone > qint64(colors.size()))
        return 0xFF9E9E9E;
    return colors[size_t(*zone - 1)];
}

QString getSoilFertilityImg(std::optional<qint64> fertility)
{
    if (!fertility)
        return u"assets/images/soilfertility_unknown.png"_qs;
    // The number goes into the file name without a range check, so 3 gives "soilpoints3.png" and
    // each value in use needs a picture of that name.
    return u"assets/images/soilpoints%1.png"_qs.arg(*fertility);
}

QString soilTypeImage(std::optional<SoilType> type)
{
    if (!type)
        return u"assets/images/soiltype_unknown.png"_qs;
    // There is no default case, so a compiler can warn when a new soil type has no picture; the
    // return below covers values outside the enumerators.
    switch (*type) {
    case SoilType::L: return u"assets/images/circle_sand.png"_qs;
    case SoilType::M: return u"assets/images/circle_silt.png"_qs;
    case SoilType::S: return u"assets/images/circle_loam.png"_qs;
    case SoilType::T: return u"assets/images/circle_clay.png"_qs;
    }
    return u"assets/images/soiltype_unknown.png"_qs;
}

QString landscapeImage(Ecosystem type)
{
    switch (type) {
    case Ecosystem::F: return u"assets/images/biome_forest.png"_qs;
    case Ecosystem::S: return u"assets/images/biome_desert.png"_qs;
    case Ecosystem::M: return u"assets/images/biome_montan.png"_qs;
    case Ecosystem::O: return u"assets/images/biome_openland.png"_qs;
    case Ecosystem::W: return u"assets/images/biome_wetland.png"_qs;
    case Ecosystem::E: return u"assets/images/biome_edge.png"_qs;
    case Ecosystem::U: return u"assets/images/biome_urban.png"_qs;
    case Ecosystem::C: return u"assets/images/biome_culture.png"_qs;
    case Ecosystem::K: return u"assets/images/biome_coast.png"_qs;
    }
    // Reached only by a value outside the cases above; the caller then gets an empty path.
    return {};
}

QString soilConditionImage(SoilConditions condition)
{
    switch (condition) {
    case SoilConditions::S: return u"assets/images/salt.png"_qs;
    case SoilConditions::K: return u"assets/images/soilchalk.png"_qs;
    case SoilConditions::R: return u"assets/images/soilStone.png"_qs;
    case SoilConditions::P: return u"assets/images/pollution.png"_qs;
    case SoilConditions::W: return u"assets/images/water.png"_qs;
    case SoilConditions::D: return u"assets/images/pollinatorWind.png"_qs;
    }
    return {};
}

double soilConditionRightEdge(int index)
{
    // Index 0 gives 0.16, index 1 gives 0.27 and index 2 gives 0.38, so later conditions sit
    // further left. From index 8 on the result is above 1, more than the square's whole width.
    return 0.11 * index + 0.16;
}

QVariantMap summaryVisualValues(const domain::Garden &garden)
{
    const domain::Garden::Fields &f = garden.fields();
    QVariantList landscapes;
    // A missing list counts as an empty one. value_or returns a temporary, which the range-for
    // keeps alive for the whole loop.
    for (const Ecosystem type : f.landscapeType.value_or(QList<Ecosystem>{}))
        landscapes.append(landscapeImage(type));
    QVariantList conditions;
    int index = 0;
    for (const SoilConditions condition : f.soilConditions.value_or(QList<SoilConditions>{})) {
        // The place depends on the position in the list, not on the kind of condition, so
        // reordering the list moves the pictures and a repeated condition takes a place of its
        // own.
        conditions.append(QVariantMap{{u"image"_qs, soilConditionImage(condition)},
                                      {u"key"_qs, u"tSOILCONDITION_"_qs + domain::soilConditionsName(condition).toUpper()},
                                      {u"right"_qs, soilConditionRightEdge(index++)}});
    }
    const auto &plants = garden.gardenPlants();
    using services::GardenPlantStatsService;
    // fromRgba takes the top byte of the colour as its alpha. Pollen and nectar are computed from
    // the garden's full plant list and shown with one decimal and a letter, such as "2.5P".
    return {
        {u"zoneColor"_qs, QColor::fromRgba(hardinessZoneColor(f.hardinessZone))},
        {u"soilImage"_qs, f.soilType ? soilTypeImage(f.soilType) : QString()},
        {u"soilKey"_qs, f.soilType ? u"tSOILTYPE_"_qs + domain::soilTypeName(*f.soilType).toUpper() : QString()},
        {u"landscapes"_qs, landscapes},
        {u"fertilityImage"_qs, f.soilFertility ? getSoilFertilityImg(f.soilFertility) : QString()},
        {u"fertilityKey"_qs, f.soilFertility ? u"tSOILFERTILITY%1"_qs.arg(*f.soilFertility) : QString()},
        {u"conditions"_qs, conditions},
        {u"pollen"_qs, QString::number(GardenPlantStatsService::getAveragePollenPerM2(plants), 'f', 1) + u'P'},
        {u"nectar"_qs, QString::number(GardenPlantStatsService::getAverageNectarPerM2(plants), 'f', 1) + u'N'},
    };
}

} // namespace hortana::presentation
