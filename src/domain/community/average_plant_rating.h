// A plant's average ratings over all users, read from the plant row's tenths.
#pragma once

#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

struct AveragePlantRating
{
    qint64 id = 0; // the plant's id
    std::optional<double> edibilityRating;
    std::optional<double> medicinalRating;
    std::optional<double> otherUseRating;

    // The stored averages are tenths: 45 reads as 4.5. Throws MapReadError
    // when "id" is not an integer.
    [[nodiscard]] static AveragePlantRating fromJson(const nlohmann::ordered_json &map);

    [[nodiscard]] bool operator==(const AveragePlantRating &) const = default;
};

} // namespace hortana::domain
