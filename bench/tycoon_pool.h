// The tycoon benches' zone pool: sixty card plants made trees and shrubs of varied
// habitats and moisture ranges, so that most of a map has wild plants that fit it,
// as a zone's catalogue does.
#pragma once

#include "card_plants.h"

#include <QList>

namespace hortana::bench {

[[nodiscard]] inline QList<domain::Plant> tycoonPool()
{
    QList<domain::Plant> pool;
    for (int i = 0; i < 60; ++i) {
        domain::PlantArgs args = cardPlantArgs(i);
        args.growtype = i % 2 ? u"S"_qs : u"B"_qs;
        args.soiltype = QString();
        args.moisttolerance_min = 1 + i % 3;
        args.moisttolerance_max = 7 + i % 3;
        args.forest = i % 3 != 2;
        args.openland = i % 2 == 0;
        args.steppe = i % 4 == 1;
        args.wetland = i % 5 == 0;
        args.coast = i % 6 == 0;
        pool.append(cardPlant(i, args));
    }
    return pool;
}

} // namespace hortana::bench
