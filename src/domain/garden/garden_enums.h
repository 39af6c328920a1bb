// The enums describing a garden's kind, soil and surroundings, and the scope of a garden query.
#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

// Stored by name in cloud rows and by index in the local gardens table.
// `private` and `public` are C++ keywords; their enumerators carry a trailing "_",
// their stored names are "private" and "public".
enum class GardenType {
    open,
    private_,
    snack,
    market,
    agroforest,
    front,
    public_,
    winter,
    indoor,
    herbal,
    woods,
    forestgarden,
    community,
};

// L light/sandy, M medium/silty, S heavy/loamy, T clay.
enum class SoilType { L, M, S, T };

// Salt, chalk, stone, pollution, waterlogging, drought.
enum class SoilConditions { S, K, R, P, W, D };

// Forest, steppe, montane, open land, wetland, edge, urban, culture, coast.
enum class Ecosystem { F, S, M, O, W, E, U, C, K };

// Not stored: which gardens a garden query reads.
enum class GardenAccessScope { own, adminAll };

[[nodiscard]] QString gardenTypeName(GardenType value);
[[nodiscard]] QString soilTypeName(SoilType value);
[[nodiscard]] QString soilConditionsName(SoilConditions value);
[[nodiscard]] QString ecosystemName(Ecosystem value);
[[nodiscard]] QString gardenAccessScopeName(GardenAccessScope value);

// "GardenType.open" and the like.
[[nodiscard]] QString gardenTypeText(GardenType value);
[[nodiscard]] QString soilTypeText(SoilType value);
[[nodiscard]] QString soilConditionsText(SoilConditions value);
[[nodiscard]] QString ecosystemText(Ecosystem value);
[[nodiscard]] QString gardenAccessScopeText(GardenAccessScope value);

struct GardenTypeExtension final
{
    // Exact name match; no text or no match gives `open`.
    [[nodiscard]] static GardenType fromString(const std::optional<QString> &text);
    // The value stored at `index` in the local table, or none when out of range.
    [[nodiscard]] static std::optional<GardenType> fromIndex(long long index);
};

struct SoilTypeExtension final
{
    // Exact name match; no text or no match gives `M`.
    [[nodiscard]] static SoilType fromString(const std::optional<QString> &text);
    [[nodiscard]] static std::optional<SoilType> fromIndex(long long index);
};

struct SoilConditionsExtension final
{
    // A list gives its elements that name a value exactly (not trimmed, case-sensitive),
    // in order; anything else gives an empty list.
    [[nodiscard]] static QList<SoilConditions> listFromStringList(const nlohmann::ordered_json &value);
};

struct EcosystemExtension final
{
    // A list gives its text elements found, trimmed and upper-cased, under a value's
    // letter or long name ("FOREST", "OPENLAND", ...); anything else gives an empty list.
    [[nodiscard]] static QList<Ecosystem> listFromStringList(const nlohmann::ordered_json &value);
};

} // namespace hortana::domain
