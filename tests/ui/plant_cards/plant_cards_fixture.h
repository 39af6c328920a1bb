// Plants for the card scenes: a plant built from a few arguments, in the map form QML gets.
#pragma once

#include "domain/plant/plant.h"
#include "presentation/shared/plant_variant.h"

#include <functional>

namespace hortana::test::plantcards {

inline domain::Plant plant(const std::function<void(domain::PlantArgs &)> &set = {}, qint64 id = 7,
                           const QString &common = QStringLiteral("Apfel"),
                           const QString &latin = QStringLiteral("Malus domestica"))
{
    domain::PlantArgs args;
    if (set)
        set(args);
    return domain::Plant(id, common, latin, args);
}

inline QVariantMap plantMap(const std::function<void(domain::PlantArgs &)> &set = {})
{
    return presentation::plantToVariant(plant(set));
}

} // namespace hortana::test::plantcards
