// Specialty choices of the plant search (evergreen, hedge, nitrogen binding, ...).
#pragma once

#include <QList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

// The propagation flags and read_permission are carried but never tested by
// the query; copies always have them false.
struct SpecialtyList
{
    bool evergreen = false;
    bool leafs = false;
    bool spikes = false;
    bool hedge = false;
    bool groundcoverer = false;
    bool runners = false;
    bool nitrogenbinding = false;
    bool nutripump = false;
    bool wind = false;
    bool marine = false;
    bool slope = false;
    bool pioneer = false;
    bool scented = false;
    bool wildlifefood = false;
    bool wildlifeshelter = false;
    bool coppicing = false;
    bool propagation_cuttings = false;
    bool propagation_seeds = false;
    bool propagation_division = false;
    bool propagation_sinker = false;
    bool propagation_grafting = false;
    bool read_permission = false;

    // An absent flag keeps its current value; the six trailing flags become false.
    struct Changes
    {
        std::optional<bool> evergreen, leafs, spikes, hedge, groundcoverer, runners, nitrogenbinding,
            nutripump, wind, marine, slope, pioneer, scented, wildlifefood, wildlifeshelter, coppicing;
    };
    [[nodiscard]] SpecialtyList copyWith(const Changes &changes) const;

    // The plant attribute values the query accepts for the truth-valued specialties.
    [[nodiscard]] QList<bool> evergreenValues() const;
    [[nodiscard]] QList<bool> leafsValues() const;
    [[nodiscard]] QList<bool> spikesValues() const;
    [[nodiscard]] QList<bool> hedgeValues() const;
    [[nodiscard]] QList<bool> groundcovererValues() const;
    [[nodiscard]] QList<bool> scentedValues() const;
    [[nodiscard]] QList<bool> coppicingValues() const;

    // Keys in stored order, where "scented" follows "wildlifeshelter".
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] std::string toJson() const { return toMap().dump(); }

    [[nodiscard]] bool operator==(const SpecialtyList &) const = default;
};

} // namespace hortana::domain
