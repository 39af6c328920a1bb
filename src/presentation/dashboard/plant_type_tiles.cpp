// Plant type tiles and the simple plant list.
#include "presentation/dashboard/plant_type_tiles.h"

#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/grouping_and_sorting.h"

#include <algorithm>

namespace hortana::presentation {

using domain::GardenPlant;
using services::GardenPlantStatsService;

// Sorts a garden's plants into tiles by type and prepares the texts of the plain list.
// plantTypeTiles first narrows the plants if asked, then groups them, then may add a staple tile
// picked from the same plants, so one plant can stand in its type's tile and in the staple tile.
// Tiles point at their type without owning it; the staple type is a static, so its address stays
// valid until the program ends. The list functions do no filtering and use exactly the plants they
// are given.
const services::PlantType &stapleCropType()
{
    static const services::PlantType type{u"staplecrop"_qs, u"assets/images/stable_crops.png"_qs, u"STAPLE"_qs,
                                          u"STAPLE_CROP"_qs, u"assets/images/stable_crops.png"_qs};
    return type;
}

bool isStapleCrop(const GardenPlant &plant)
{
    // The text is optional, so it is tested before it is read. Other spellings such as "True" do
    // not count.
    const auto &text = plant.plant().staple_crop();
    return text && *text == u"true";
}

QList<PlantTypeTile> plantTypeTiles(const QList<GardenPlant> &plants, bool futureMode, bool withStaple)
{
    // Both the type tiles and the staple tile are built from this list, so they agree on which
    // plants count.
    const QList<GardenPlant> counted = futureMode ? GardenPlantStatsService::alivePlants(plants) : plants;
    QList<PlantTypeTile> tiles;
    for (const auto &[type, members] : services::groupByPlantType(counted))
        tiles.append({type, members, false});
    if (withStaple) {
        QList<GardenPlant> staples;
        std::copy_if(counted.begin(), counted.end(), std::back_inserter(staples), isStapleCrop);
        // A garden without staple crops gets no tile instead of an empty one.
        if (!staples.isEmpty())
            tiles.append({&stapleCropType(), staples, true});
    }
    return tiles;
}

QVariantMap simplePlantListTotals(const QList<GardenPlant> &plants)
{
    qint64 copies = 0;
    for (const GardenPlant &plant : plants)
        copies += plant.fields().copies;
    const double area = GardenPlantStatsService::getAreaFromGardenPlants(plants);
    return {{u"copies"_qs, copies}, {u"area"_qs, QString::number(area, 'f', 1) + u" m²"_qs}};
}

QVariantList simplePlantListRows(const QList<GardenPlant> &plants, int currentYear)
{
    QVariantList rows;
    for (const GardenPlant &plant : plants) {
        const GardenPlant::Fields &f = plant.fields();
        // A stored copies value below 1 reads "1x" here, while simplePlantListTotals adds up the
        // stored values as they are.
        QString title = plant.plant().name_common() + u' ' + QString::number(std::max<qint64>(f.copies, 1)) + u'x';
        // A variant of blanks only is left out. With one, a title reads: Tomato 3x "Roma".
        if (f.variant && !f.variant->trimmed().isEmpty())
            title += u" \""_qs + *f.variant + u'"';
        // Counts calendar years only: germinated in 2020 and viewed in 2024 gives "4".
        const QString age = f.germYear ? QString::number(currentYear - *f.germYear) : u"?"_qs;
        const qint64 maxAge = plant.plant().age_max();
        // A maximum age of zero or less is treated as not known.
        const QString ageMax = maxAge > 0 ? QString::number(maxAge) : u"?"_qs;
        const QString area = QString::number(plant.occupiedSpace().value_or(0.0), 'f', 1) + u" m²"_qs;
        QVariantList nutrients;
        // The order here is the order of the figures in the row; the keys are UTF-16 literals,
        // hence fromUtf16 below.
        const std::pair<const char16_t *, double> figures[] = {{u"tCALORIES", plant.totalCalories()},
                                                               {u"tCARBOHYDRATES", plant.carbohydrates()},
                                                               {u"tPROTEIN", plant.protein()},
                                                               {u"tFAT", plant.fat()}};
        for (const auto &[key, value] : figures)
            nutrients.append(QVariantMap{{u"key"_qs, QString::fromUtf16(key)}, {u"value"_qs, QString::number(value, 'f', 0)}});
        rows.append(QVariantMap{{u"title"_qs, title}, {u"age"_qs, age}, {u"ageMax"_qs, ageMax}, {u"area"_qs, area},
                                {u"nutrients"_qs, nutrients}});
    }
    return rows;
}

} // namespace hortana::presentation
