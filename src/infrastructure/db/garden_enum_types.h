// The two garden enumerations the gardens table stores by position.
#pragma once

namespace hortana::infrastructure::db {

// Declaration order is the stored format: new values go at the end only.
enum class GardenType {
    open, private_, snack, market, agroforest, front, public_, winter, indoor, herbal, woods, forestgarden, community
};
enum class SoilType { L, M, S, T };

inline constexpr int gardenTypeCount = 13;
inline constexpr int soilTypeCount = 4;

[[nodiscard]] const char *gardenTypeName(GardenType value);
[[nodiscard]] const char *soilTypeName(SoilType value);

} // namespace hortana::infrastructure::db
