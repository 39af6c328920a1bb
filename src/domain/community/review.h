// A plant review: a comment with the same user's three ratings; no value equality.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::domain {

struct Review
{
    qint64 commentId = 0; // 0 until stored
    QString content;
    std::optional<QString> userId;
    QDateTime createdAt;
    std::optional<QString> imagePath;
    qint64 plantId = 0;
    qint64 ratingId = 0; // 0 until stored
    std::optional<double> edibilityRating;
    std::optional<double> medicinalRating;
    std::optional<double> otherUseRating;
};

} // namespace hortana::domain
