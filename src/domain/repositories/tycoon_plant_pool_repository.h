// The catalogue's trees and shrubs that suit a climate zone, for the tycoon game.
#pragma once

#include "domain/enums/climate_zone.h"
#include "domain/plant/plant.h"

#include <QCoroTask>
#include <QList>

namespace hortana::domain {

class TycoonPlantPoolRepository
{
public:
    virtual ~TycoonPlantPoolRepository() = default;
    // At most 100 plants in the catalogue's order; never a failure, an empty
    // list when the catalogue cannot be read.
    [[nodiscard]] virtual QCoro::Task<QList<Plant>> getPool(EnumClimateZone zone) = 0;
};

} // namespace hortana::domain
