// The two garden enumerations the gardens table stores by position: the domain's own.
#pragma once

#include "domain/garden/garden_enums.h"

namespace hortana::infrastructure::db {

using GardenType = domain::GardenType;
using SoilType = domain::SoilType;

// Declaration order is the stored format: new values go at the end only.
inline constexpr int gardenTypeCount = 13;
inline constexpr int soilTypeCount = 4;

} // namespace hortana::infrastructure::db
