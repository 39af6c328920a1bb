// The palette's offer of garden plants and the selection dialog's sections.
#include "presentation/planner/plant_selection.h"

#include <algorithm>

namespace hortana::presentation::planner {

QList<qsizetype> plantsOfType(const GardenPlants &plants, const QString &growtypeKey)
{
    QList<qsizetype> offered;
    for (qsizetype i = 0; i < plants.size(); ++i) {
        if (plants[i]->plant().growtype() == growtypeKey)
            offered.append(i);
    }
    return offered;
}

QList<PlantSection> groupAndSortPlants(const GardenPlants &plants, const QList<qsizetype> &offered)
{
    QList<PlantSection> sections;
    for (qsizetype index : offered) {
        const QString key = plants[index]->plant().category().left(1);
        auto section = std::find_if(sections.begin(), sections.end(), [&](const PlantSection &s) { return s.key == key; });
        if (section == sections.end())
            sections.append({key, {index}});
        else
            section->plants.append(index);
    }
    for (PlantSection &section : sections) {
        // QString's operator< compares UTF-16 code units: upper case before lower case.
        std::stable_sort(section.plants.begin(), section.plants.end(), [&](qsizetype a, qsizetype b) {
            return plants[a]->plant().name_common() < plants[b]->plant().name_common();
        });
    }
    return sections;
}

} // namespace hortana::presentation::planner
