// Display codes of garden plants.
#include "domain/garden/display_code_helper.h"

#include <QMap>

#include <algorithm>

namespace hortana::domain {

QString DisplayCodeHelper::layerLetter(const GardenPlant &plant)
{
    if (const auto layer = plant.fields().layer)
        return PlantLayerExtension::name(*layer).toUpper();
    const QString category = plant.plant().category().trimmed();
    return category.isEmpty() ? u"U"_qs : category.left(1).toUpper();
}

QString DisplayCodeHelper::initials(const GardenPlant &plant)
{
    const QStringList words = plant.plant().name_latin().split(u' ', Qt::SkipEmptyParts);
    if (words.size() >= 2)
        return words[0].left(1) + words[1].left(1);
    if (words.size() == 1 && words[0].size() >= 2)
        return words[0].left(2);
    const QString common = plant.plant().name_common().trimmed();
    if (common.size() >= 2)
        return common.left(2);
    return u"Xx"_qs;
}

QHash<qint64, QString> DisplayCodeHelper::computeAll(const QList<GardenPlant> &plants)
{
    QMap<QString, QList<const GardenPlant *>> species;
    for (const GardenPlant &plant : plants) {
        const QString latin = plant.plant().name_latin().trimmed().toLower();
        species[latin.isEmpty() ? u"common:"_qs + plant.plant().name_common() : latin].append(&plant);
    }
    QHash<qint64, QString> codes;
    for (auto &group : species) {
        std::stable_sort(group.begin(), group.end(), [](const GardenPlant *a, const GardenPlant *b) {
            if (a->id().has_value() != b->id().has_value())
                return a->id().has_value();
            return a->id().value_or(0) < b->id().value_or(0);
        });
        for (qsizetype n = 0; n < group.size(); ++n) {
            const GardenPlant &plant = *group[n];
            if (plant.id())
                codes.insert(*plant.id(), u"%1-%2-%3"_qs.arg(layerLetter(plant), initials(plant)).arg(n + 1));
        }
    }
    return codes;
}

} // namespace hortana::domain
