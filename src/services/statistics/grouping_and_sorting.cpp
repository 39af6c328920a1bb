// Plant groupings and catalogue sort values.
#include "services/statistics/grouping_and_sorting.h"

#include "services/statistics/garden_plant_stats_service.h"

namespace hortana::services {

namespace {

template <class Key, class Value>
void appendTo(QList<std::pair<Key, QList<Value>>> &groups, const Key &key, const Value &value)
{
    for (auto &group : groups) {
        if (group.first == key) {
            group.second.append(value);
            return;
        }
    }
    groups.append({key, QList<Value>{value}});
}

double orZero(const std::optional<domain::Number> &value)
{
    return value ? value->toDouble() : 0.0;
}

double orZero(const std::optional<qint64> &value)
{
    return value ? double(*value) : 0.0;
}

// A text figure with a decimal point; "0" when missing, 0 when it is no such number.
double decimalText(const std::optional<QString> &text)
{
    bool ok = false;
    const double value = text.value_or(u"0"_qs).toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

PlantsByGrowType groupPlantsByGrowType(const QList<domain::Plant> &plants)
{
    PlantsByGrowType groups;
    for (const domain::Plant &plant : plants)
        appendTo(groups, plant.growtype().toUpper(), plant);
    return groups;
}

GardenPlantsByType groupByPlantType(const QList<domain::GardenPlant> &plants)
{
    GardenPlantsByType groups;
    for (const domain::GardenPlant &plant : plants)
        appendTo(groups, &PlantType::fromGrowType(plant.plant().growtype()), plant);
    return groups;
}

double sortValueForPlant(const domain::Plant &plant, PlantSortCategory category)
{
    switch (category) {
    case PlantSortCategory::overall: return orZero(plant.overall_rating_zd());
    case PlantSortCategory::edible: return orZero(plant.edibility_rating_zd());
    case PlantSortCategory::medicinal: return orZero(plant.medicine_rating_zd());
    case PlantSortCategory::other: return orZero(plant.otheruse_rating_zd());
    case PlantSortCategory::height: return plant.height().toDouble();
    case PlantSortCategory::width: return plant.width().toDouble();
    case PlantSortCategory::growrate: return double(plant.growrate());
    case PlantSortCategory::max_age: return double(plant.age_max());
    case PlantSortCategory::soilfertility: return double(plant.soilfertility());
    case PlantSortCategory::nectar: return orZero(plant.nectar());
    case PlantSortCategory::pollen: return orZero(plant.pollen());
    case PlantSortCategory::cal_pro_g: return decimalText(plant.cal_per_g());
    case PlantSortCategory::cal_pro_m2: return decimalText(plant.kcal_per_m2());
    case PlantSortCategory::kwh_pro_rm: return double(plant.kwh_per_rm());
    }
    return 0.0;
}

} // namespace hortana::services
