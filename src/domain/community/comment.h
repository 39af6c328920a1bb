// A comment on an object, such as a plant; a plain carrier without value equality.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::domain {

struct Comment
{
    std::optional<qint64> commentId; // absent before it is stored
    QString content;
    std::optional<QString> userId;
    QString userDisplayName;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> imagePath;
    QString objectType; // "plant" for plant comments
    qint64 objectId = 0;
    std::optional<qint64> ratingId; // set when the comment is a review's text
    std::optional<qint64> plantId;
};

} // namespace hortana::domain
