// The client book of a garden consultant: clients, their notes and hours, and
// the work log of a garden, as the cloud rows hold them.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

class Garden;

struct Client
{
    QString id;
    QString userId; // the consultant who keeps the client
    QString clientName;
    std::optional<QString> clientInfo;
    QList<qint64> clientGardens;
    std::optional<QString> email;
    std::optional<QString> phone;
    bool isActive = true;
    QDateTime createdAt;
    std::optional<QString> addressStreet;
    std::optional<QString> addressCity;
    std::optional<QString> addressPostalCode;
    std::optional<QString> addressCountry;
    std::optional<QString> linkedUserId; // the client's own account, when linked

    // Throws MapReadError for a missing required value or a time that does not parse.
    [[nodiscard]] static Client fromMap(const nlohmann::ordered_json &map);
    // The row of an insert or update: never the id or the creation time; the
    // optional values only when present.
    [[nodiscard]] nlohmann::ordered_json toInsertMap() const;

    // Values copyWith replaces; an absent one keeps the old value.
    struct Changes
    {
        std::optional<QString> clientName;
        std::optional<QString> clientInfo;
        std::optional<QList<qint64>> clientGardens;
        std::optional<QString> email;
        std::optional<QString> phone;
        std::optional<bool> isActive;
        std::optional<QString> addressStreet;
        std::optional<QString> addressCity;
        std::optional<QString> addressPostalCode;
        std::optional<QString> addressCountry;
    };
    [[nodiscard]] Client copyWith(const Changes &changes) const;

    // For each of the client's garden ids, the name of that garden in `gardens`, or "-".
    [[nodiscard]] QStringList getGardenNames(const QList<Garden> &gardens) const;
};

struct ClientNote
{
    QString id;
    std::optional<QString> title;
    std::optional<QString> content;
    QDateTime createdAt;
    QDateTime updatedAt;

    [[nodiscard]] static ClientNote fromMap(const nlohmann::ordered_json &map);
};

struct ClientTimeEntry
{
    QString id;
    QDate date;
    double hours = 0.0;
    std::optional<double> hourlyRate;
    std::optional<QString> description;
    QDateTime createdAt;

    [[nodiscard]] static ClientTimeEntry fromMap(const nlohmann::ordered_json &map);
};

struct GardenLogEntry
{
    QString id;
    QDate date;
    QString title;
    std::optional<QString> description;
    QDateTime createdAt;

    [[nodiscard]] static GardenLogEntry fromMap(const nlohmann::ordered_json &map);
};

// The date text of a time or log entry: the day as it stands, "yyyy-MM-dd".
[[nodiscard]] QString clientBookDateText(const QDate &date);

} // namespace hortana::domain
