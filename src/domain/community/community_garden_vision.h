// What a public garden's owner wants the garden to be: a text and nine weights.
#pragma once

#include <QString>

#include <optional>

namespace hortana::domain {

struct CommunityGardenVision
{
    std::optional<QString> vision;
    std::optional<qint64> weightSelfSufficiency;
    std::optional<qint64> weightAutarky;
    std::optional<qint64> weightCreativity;
    std::optional<qint64> weightWellness;
    std::optional<qint64> weightTherapy;
    std::optional<qint64> weightEvents;
    std::optional<qint64> weightSales;
    std::optional<qint64> weightMovement;
    std::optional<qint64> weightLearning;

    [[nodiscard]] bool operator==(const CommunityGardenVision &) const = default;
};

} // namespace hortana::domain
