// One garden plant event with its garden's name and place, as the recent
// events panels list it.
#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

struct RecentGardenEvent
{
    qint64 id = 0;
    QDateTime eventDate;
    QString eventType;
    std::optional<QString> note;
    qint64 gardenId = 0;
    std::optional<qint64> plantId;
    QString gardenName;
    QString postalCode;
    QString countryCode;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> gardenPlantNickname;

    // Throws MapReadError (after an error log) for a row without an integer
    // "id", "gardenplant_id" or "garden_id", or without a parseable "event_date".
    [[nodiscard]] static RecentGardenEvent fromJson(const nlohmann::ordered_json &row);
};

} // namespace hortana::domain
