// One user's ratings of one plant.
#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

struct PlantRating
{
    QString userId;
    qint64 plantId = 0;
    QDateTime createdAt;
    std::optional<double> edibilityRating;
    std::optional<double> medicinalRating;
    std::optional<double> otherUseRating;
    std::optional<qint64> commentId;
    // The ratings of the user's review, a record apart from the ratings given on their own.
    bool review = false;

    // Requires "user_id", "plant_id", "created_at" and a parseable "updated_at"
    // (not kept); throws MapReadError otherwise.
    [[nodiscard]] static PlantRating fromJson(const nlohmann::ordered_json &map);
    // The row written on submit; the creation time and the review flag are left to the back
    // end (a submit writes plain ratings).
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

} // namespace hortana::domain
