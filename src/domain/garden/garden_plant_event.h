// One dated event in the life of a garden plant (blossom, fruit, pruning, ...).
#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <nlohmann/json.hpp>

#include <QtGlobal>
#include <optional>

namespace hortana::domain {

class GardenPlantEvent final
{
public:
    // The kinds the application writes; a kind is free text and never checked.
    static constexpr const char *blossomStart = "blossom_start";
    static constexpr const char *blossomEnd = "blossom_end";
    static constexpr const char *fruitStart = "fruit_start";
    static constexpr const char *fruitEnd = "fruit_end";
    static constexpr const char *cuttings = "cuttings";
    static constexpr const char *pruning = "pruning";
    static constexpr const char *layering = "layering";
    static constexpr const char *grafting = "grafting";

    GardenPlantEvent(qint64 id, qint64 gardenplantId, QString type, QDateTime eventDate,
                     std::optional<QString> note = std::nullopt);

    [[nodiscard]] qint64 id() const { return m_id; }
    [[nodiscard]] qint64 gardenplantId() const { return m_gardenplantId; }
    [[nodiscard]] const QString &type() const { return m_type; }
    [[nodiscard]] const QDateTime &eventDate() const { return m_eventDate; }
    [[nodiscard]] const std::optional<QString> &note() const { return m_note; }

    // {"id", "gardenplantId", "type", "eventDate" (ISO-8601 as held), "note"}.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;

    // An absent note equals only an absent note, not an empty one.
    bool operator==(const GardenPlantEvent &) const = default;

private:
    qint64 m_id;
    qint64 m_gardenplantId;
    QString m_type;
    QDateTime m_eventDate;
    std::optional<QString> m_note;
};

// Exclusive or of the fields' hashes.
[[nodiscard]] size_t qHash(const GardenPlantEvent &event, size_t seed = 0);

} // namespace hortana::domain
