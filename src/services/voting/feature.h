// A proposed feature of the app that users weigh in the weekly vote, as the cloud's
// "features" table holds it.
#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::services {

struct Feature
{
    qint64 id = 0;
    QString title;
    QString description;
    QDateTime createdAt;

    // A feature counts as new for this many whole days after it was made.
    static constexpr qint64 newForDays = 7;

    // None when "id", "title" or a readable "created_at" is missing; a missing
    // "description" is empty. "is_active" is not kept: the read asks for active ones only.
    [[nodiscard]] static std::optional<Feature> fromRow(const nlohmann::ordered_json &row);
    // Whole days from `createdAt` to `now`, rounded down, are at most `newForDays`.
    [[nodiscard]] bool isNew(const QDateTime &now) const;
};

} // namespace hortana::services
