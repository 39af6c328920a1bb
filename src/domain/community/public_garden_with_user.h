// One public garden as the community screens show it: the row of the cloud
// view "public_gardens" with its owner and counts; its JSON columns are read
// when first asked for.
#pragma once

#include "domain/community/community_garden_vision.h"
#include "domain/garden/garden_enums.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace hortana::domain {

class PublicGardenWithUser
{
public:
    using Json = nlohmann::ordered_json;
    // Parses the public vision map; set by the mapper layer.
    using VisionReader = std::optional<CommunityGardenVision> (*)(const std::optional<Json> &);

    std::optional<qint64> id;
    QString name;
    std::optional<QString> ownerNickname;
    std::optional<QString> ownerAvatarUrl;
    std::optional<QString> postalCode;
    std::optional<QString> countryCode;
    std::optional<GardenType> gardenType;
    std::optional<qint64> hardinessZone;
    std::optional<qint64> size;
    QString publicVisibility;
    std::optional<QString> publicDescription;
    std::optional<QString> coverImageUrl;
    std::optional<QStringList> tags;
    std::optional<QStringList> speciesList;
    std::optional<QStringList> unlockedAwards;
    qint64 likesCount = 0;
    qint64 viewsCount = 0;
    qint64 plantCount = 0;
    qint64 speciesCount = 0;
    qint64 layerCount = 0;
    Json rawGeoData;       // null when absent
    Json rawPublicPlants;  // null when absent
    Json rawPublicVision;  // null when absent
    // Set only by the community map's load.
    std::optional<std::pair<double, double>> mapPosition; // latitude, longitude

    // Throws MapReadError for a value of another kind than its column holds.
    [[nodiscard]] static PublicGardenWithUser fromJson(const Json &row);

    // The parsed JSON columns (text keys), cached once one is found.
    [[nodiscard]] std::optional<Json> geoData() const;
    [[nodiscard]] std::optional<Json> publicPlants() const;
    [[nodiscard]] std::optional<Json> publicVision() const;
    // The owner's vision, read once with `reader`.
    [[nodiscard]] std::optional<CommunityGardenVision> vision(VisionReader reader) const;

    // The tolerant readers of the view's columns.
    [[nodiscard]] static std::optional<QStringList> parseStringList(const Json &value);
    [[nodiscard]] static std::optional<GardenType> enumFromString(const std::optional<QString> &text);
    [[nodiscard]] static std::optional<Json> parseJsonb(const Json &value, const QString &label);

private:
    [[nodiscard]] static std::optional<Json> cached(std::optional<Json> &cache, const Json &raw, const char *label);

    mutable std::optional<Json> m_geoData;
    mutable std::optional<Json> m_publicPlants;
    mutable std::optional<Json> m_publicVision;
    mutable std::optional<std::optional<CommunityGardenVision>> m_vision;
};

} // namespace hortana::domain

// Handed from a card to its popup through QML.
Q_DECLARE_METATYPE(hortana::domain::PublicGardenWithUser)
