// A review as the cloud gives it: a comments row with its plant_ratings row.
#pragma once

#include "domain/community/review.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::infrastructure {

struct ReviewModel
{
    qint64 commentId = 0;
    QString content;
    std::optional<QString> userId;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> imagePath;
    qint64 plantId = 0;
    qint64 ratingId = 0;
    std::optional<double> edibilityRating;
    std::optional<double> medicinalRating;
    std::optional<double> otherUseRating;

    // One flat map; throws MapReadError when a required key is missing.
    [[nodiscard]] static ReviewModel fromJson(const nlohmann::ordered_json &map);
    // A comment row with "plant_ratings" embedded: the rating's plant, key and
    // scores win over the comment's own.
    [[nodiscard]] static ReviewModel fromJoinedRow(const nlohmann::ordered_json &row);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] domain::Review toEntity() const;
};

} // namespace hortana::infrastructure
