// The palette's offer of garden plants and the selection dialog's sections.
#include "presentation/planner/plant_selection.h"

#include "presentation/garden_plant/garden_plant_handle.h"
#include "services/planning/plant_type.h"

#include <algorithm>

namespace hortana::presentation::planner {

// Selects garden plants for a palette type and shapes them for QML. plantSectionsOfType chains the
// steps: the type's growtype key filters the plants, groupAndSortPlants groups and sorts the
// matches, and plantEntry turns each into a map. Between the steps plants are passed as places in
// the one list, so an entry's index still fits the garden's own order after sorting.
QList<qsizetype> plantsOfType(const GardenPlants &plants, const QString &growtypeKey)
{
    QList<qsizetype> offered;
    for (qsizetype i = 0; i < plants.size(); ++i) {
        if (plants[i]->plant().growtype() == growtypeKey)
            offered.append(i);
    }
    return offered;
}

// Every place in `offered` must be valid in `plants`; none is checked here.
QList<PlantSection> groupAndSortPlants(const GardenPlants &plants, const QList<qsizetype> &offered)
{
    QList<PlantSection> sections;
    for (qsizetype index : offered) {
        const QString key = plants[index]->plant().category().left(1);
        // A linear search over the sections keeps them in order of first occurrence: categories
        // Tree, Shrub, Tulip give T with places 0 and 2, then S with place 1.
        auto section = std::find_if(sections.begin(), sections.end(), [&](const PlantSection &s) { return s.key == key; });
        if (section == sections.end())
            sections.append({key, {index}});
        else
            section->plants.append(index);
    }
    // Sorting waits until the sections are complete. It is stable, so plants with the same common
    // name stay in garden order.
    for (PlantSection &section : sections) {
        // QString's operator< compares UTF-16 code units: upper case before lower case.
        std::stable_sort(section.plants.begin(), section.plants.end(), [&](qsizetype a, qsizetype b) {
            return plants[a]->plant().name_common() < plants[b]->plant().name_common();
        });
    }
    return sections;
}

QString plantLabel(const domain::GardenPlant &plant)
{
    QString label = plant.plant().name_common();
    // An empty variant counts as none, so no bare pair of quotes appears. Apple with the variant
    // Gala becomes Apple "Gala".
    if (const auto &variant = plant.fields().variant; variant && !variant->isEmpty())
        label += u" \""_qs + *variant + u'"';
    return label;
}

QVariantMap plantIconElement(const domain::GardenPlant &plant)
{
    const domain::Plant &species = plant.plant();
    return {
        {u"hasPlant"_qs, true},
        {u"iconPath"_qs, services::PlantType::fromGrowType(species.growtype()).planningIconPath},
        {u"category"_qs, species.category()},
        {u"label"_qs, plantLabel(plant)},
        {u"diameter"_qs, plant.fields().diameter ? QVariant(*plant.fields().diameter) : QVariant()},
        {u"speciesWidth"_qs, species.width().toDouble()},
    };
}

// `index` must lie within the list, as it is not checked; the entry repeats it so that a drag or a
// choice can name the plant.
QVariantMap plantEntry(const GardenPlants &plants, qsizetype index)
{
    const domain::GardenPlant &plant = *plants[index];
    return {
        {u"index"_qs, int(index)},
        {u"label"_qs, plantLabel(plant)},
        {u"name"_qs, plant.plant().name_common()},
        {u"category"_qs, plant.plant().category()},
        {u"growtype"_qs, plant.plant().growtype()},
        {u"plant"_qs, jsonToVariantMap(plant.plant().toMap())},
    };
}

QVariantList plantSectionsOfType(const GardenPlants &plants, int typeIndex)
{
    const QList<const services::PlantType *> &types = services::defaultPlantTypes();
    // Checked before types[typeIndex] is read below, since the index comes from QML.
    if (typeIndex < 0 || typeIndex >= types.size())
        return {};
    QVariantList sections;
    for (const PlantSection &section : groupAndSortPlants(plants, plantsOfType(plants, types[typeIndex]->growtypeKey))) {
        QVariantList entries;
        for (qsizetype index : section.plants)
            entries.append(plantEntry(plants, index));
        sections.append(QVariantMap{{u"key"_qs, section.key}, {u"plants"_qs, entries}});
    }
    return sections;
}

} // namespace hortana::presentation::planner
