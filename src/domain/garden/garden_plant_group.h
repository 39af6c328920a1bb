// A named group of a garden's plants, with the colour and icon its kind is shown with.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <QtGlobal>
#include <optional>

namespace hortana::domain {

class GardenPlantGroup final
{
public:
    // `id` is 0 for a group just made, negative while only stored on this device.
    GardenPlantGroup(qint64 id, QString name, std::optional<qint64> gardenid = std::nullopt,
                     std::optional<QString> type = std::nullopt, std::optional<QString> note = std::nullopt);

    [[nodiscard]] qint64 id() const { return m_id; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] std::optional<qint64> gardenid() const { return m_gardenid; }
    // One of "row", "guild", "area", "zone", "type", "needs", "other", or none.
    [[nodiscard]] const std::optional<QString> &type() const { return m_type; }
    [[nodiscard]] const std::optional<QString> &note() const { return m_note; }

    // {"id", "name", "gardenid", "type", "note"}; absent fields are null.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // The only copy operation: the same group under another id.
    [[nodiscard]] GardenPlantGroup copyWith(qint64 id) const;

    // ARGB of the kind at half opacity (alpha 0x80); grey for an absent or unlisted kind.
    [[nodiscard]] quint32 color() const;
    // Material icon name of the kind; "folder_open" for an absent or unlisted kind.
    [[nodiscard]] QString icon() const;

    bool operator==(const GardenPlantGroup &) const = default;

private:
    qint64 m_id;
    QString m_name;
    std::optional<qint64> m_gardenid;
    std::optional<QString> m_type;
    std::optional<QString> m_note;
};

} // namespace hortana::domain
