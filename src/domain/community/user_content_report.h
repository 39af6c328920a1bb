// One user's report of another user's content, with its validation rules.
#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

struct UserContentReport
{
    static constexpr int MaxReasonLength = 500;
    static constexpr int MaxDetailsLength = 1000;

    std::optional<qint64> id; // absent before it is stored
    QString userId;           // the reporting user
    QString targetUserId;     // the user whose content is reported
    QString contentType;      // "comment", "review", "message", "conversation", "market_entry", ...
    QString contentId;
    QString reason;
    QDateTime createdAt;
    std::optional<QString> additionalDetails;
    QString status = QStringLiteral("pending"); // "pending", "reviewed", "resolved", "dismissed"

    // The message of the first rule the report breaks, or nothing when valid.
    // Lengths count UTF-16 code units of the untrimmed text.
    [[nodiscard]] std::optional<QString> getValidationError() const;

    // Seven keys, then "id" and "additional_details" only when set.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;

    // A report's identity: id, both users, content type and id. Reason, time,
    // details and status are not compared.
    [[nodiscard]] bool operator==(const UserContentReport &other) const
    {
        return id == other.id && userId == other.userId && targetUserId == other.targetUserId
               && contentType == other.contentType && contentId == other.contentId;
    }
};

[[nodiscard]] size_t qHash(const UserContentReport &report, size_t seed = 0);

} // namespace hortana::domain
