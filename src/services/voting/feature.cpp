// Reading a feature row and telling a new feature.
#include "services/voting/feature.h"

#include "domain/core/iso_date_time.h"

namespace hortana::services {

std::optional<Feature> Feature::fromRow(const nlohmann::ordered_json &row)
{
    if (!row.is_object())
        return std::nullopt;
    const auto id = row.find("id");
    const auto title = row.find("title");
    const auto created = row.find("created_at");
    if (id == row.end() || !id->is_number_integer() || title == row.end() || !title->is_string() ||
        created == row.end() || !created->is_string())
        return std::nullopt;
    const std::optional<QDateTime> createdAt =
        domain::parseIsoDateTime(QString::fromStdString(created->get<std::string>()));
    if (!createdAt)
        return std::nullopt;
    Feature feature;
    feature.id = id->get<qint64>();
    feature.title = QString::fromStdString(title->get<std::string>());
    if (const auto description = row.find("description"); description != row.end() && description->is_string())
        feature.description = QString::fromStdString(description->get<std::string>());
    feature.createdAt = *createdAt;
    return feature;
}

bool Feature::isNew(const QDateTime &now) const
{
    // Rounded down: 7 days and 23 hours are 7 whole days.
    const qint64 days = createdAt.secsTo(now) / 86400;
    return days <= newForDays;
}

} // namespace hortana::services
