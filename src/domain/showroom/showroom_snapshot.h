// The whole showroom of the user as "get_user_showroom" returns it.
#pragma once

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace hortana::domain {

// An element of the snapshot lacks a required member.
class ShowroomReadError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ShowroomLayer
{
    QString layerKey;
    QString iconEmoji = QStringLiteral("🌱");
    qint64 defaultSlotCount = 0;
    qint64 unlockUsageMinutes = 0;
    bool unlocked = false;
    bool operator==(const ShowroomLayer &) const = default;
};

struct ShowroomPlanting
{
    QString layerKey;
    qint64 slotIndex = 0;
    qint64 plantId = 0;
    QString plantName;
    bool operator==(const ShowroomPlanting &) const = default;
};

struct ShowroomSkin
{
    QString skinKey;
    QString category;
    qint64 mossbitsCost = 0;
    QString titleKey;
    QString descriptionKey;
    std::optional<QString> previewEmoji;
    bool operator==(const ShowroomSkin &) const = default;
};

struct ShowroomSnapshot
{
    qint64 treeStage = 0;
    std::optional<QString> treeType;
    qint64 treeUpgradeCost = 0;
    std::optional<QString> activeBackgroundSkin;
    std::optional<QString> activeTrunkSkin;
    std::optional<QString> activeSeasonTheme;
    std::optional<QString> activeGroundSkin;
    qint64 mossbits = 0;
    qint64 usageMinutes = 0;
    QList<ShowroomLayer> layers;
    QList<ShowroomPlanting> plantings;
    QStringList ownedSkins;
    QList<ShowroomSkin> shop;

    // Signed out, an unreadable reply or a failure: stage 0, upgrade cost 100 and the default skins.
    [[nodiscard]] static ShowroomSnapshot empty();
    // Throws ShowroomReadError when an element lacks a required member.
    [[nodiscard]] static ShowroomSnapshot fromJson(const nlohmann::ordered_json &object);

    [[nodiscard]] std::optional<ShowroomPlanting> plantingAt(const QString &layerKey, qint64 slotIndex) const;

    bool operator==(const ShowroomSnapshot &) const = default;
};

} // namespace hortana::domain
