// Small builders of catalogue plants, garden plants and gardens for the statistics tests.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"

#include <QStringList>

#include <functional>

namespace hortana::test::stats {

inline domain::Plant catalogue(const std::function<void(domain::PlantArgs &)> &set = {}, qint64 id = 7)
{
    domain::PlantArgs args;
    if (set)
        set(args);
    return domain::Plant(id, QStringLiteral("Apfel"), QStringLiteral("Malus domestica"), args);
}

// A garden plant of garden 1 with the given crown diameter (none: occupies nothing).
inline domain::GardenPlant gardenPlant(const domain::Plant &plant, std::optional<double> diameter = std::nullopt,
                                       const std::function<void(domain::GardenPlant::Fields &)> &set = {})
{
    domain::GardenPlant::Fields f;
    f.gardenId = 1;
    f.plant = plant;
    f.diameter = diameter;
    if (set)
        set(f);
    return domain::GardenPlant(f);
}

// A hedge of one metre width occupying exactly `area` square metres.
inline domain::GardenPlant areaPlant(const domain::Plant &plant, double area,
                                     const std::function<void(domain::GardenPlant::Fields &)> &set = {})
{
    return gardenPlant(plant, 1.0, [&](domain::GardenPlant::Fields &f) {
        f.isHedge = true;
        f.hedgeLength = area;
        if (set)
            set(f);
    });
}

// A planted plant of `area` m² whose species gives nectar and years to first fruit, `age`
// years old in `currentYear` (no germination year without an age).
inline domain::GardenPlant honeyPlant(std::optional<qint64> nectar, double area, std::optional<qint64> age,
                                      qint64 fruitsAfter, int currentYear)
{
    const domain::Plant plant = catalogue([&](domain::PlantArgs &a) {
        a.nectar = nectar;
        a.fruits_after_years = fruitsAfter;
    });
    return areaPlant(plant, area, [&](domain::GardenPlant::Fields &f) {
        if (age)
            f.germYear = currentYear - *age;
        f.plantStatus = domain::PlantStatus::planted;
    });
}

inline domain::Garden garden(QList<domain::GardenPlant> plants,
                             const std::function<void(domain::Garden::Fields &)> &set = {})
{
    domain::Garden::Fields f;
    f.id = 1;
    f.name = QStringLiteral("Testgarten");
    f.gardenPlants = std::move(plants);
    if (set)
        set(f);
    return domain::Garden(f);
}

// Writes a key and its named arguments as "key(a=1,b=2)", or the bare key without arguments.
inline domain::TextLookup echoTexts()
{
    return [](const QString &key, const QVariantMap &args) {
        if (args.isEmpty())
            return key;
        QStringList parts;
        for (auto it = args.cbegin(); it != args.cend(); ++it)
            parts.append(it.key() + QLatin1Char('=') + it.value().toString());
        return key + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
    };
}

} // namespace hortana::test::stats
