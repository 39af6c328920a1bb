// Habitat choices of the plant search: one flag per habitat attribute of a plant.
#pragma once

#include <QList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

struct BiomeList
{
    bool forest = false;
    bool steppe = false;
    bool montan = false;
    bool openland = false;
    bool wetland = false;
    bool edge = false;
    bool urban = false;
    bool culture = false;
    bool coast = false;

    // An absent flag keeps its current value.
    struct Changes
    {
        std::optional<bool> forest, steppe, montan, openland, wetland, edge, urban, culture, coast;
    };
    [[nodiscard]] BiomeList copyWith(const Changes &changes) const;

    // The plant attribute values the query accepts for each habitat.
    [[nodiscard]] QList<bool> forestValues() const;
    [[nodiscard]] QList<bool> steppeValues() const;
    [[nodiscard]] QList<bool> montanValues() const;
    [[nodiscard]] QList<bool> openlandValues() const;
    [[nodiscard]] QList<bool> wetlandValues() const;
    [[nodiscard]] QList<bool> edgeValues() const;
    [[nodiscard]] QList<bool> urbanValues() const;
    [[nodiscard]] QList<bool> cultureValues() const;
    [[nodiscard]] QList<bool> coastValues() const;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] std::string toJson() const { return toMap().dump(); }

    [[nodiscard]] bool operator==(const BiomeList &) const = default;
};

} // namespace hortana::domain
