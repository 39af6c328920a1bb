// Reading the showroom snapshot.
#include "domain/showroom/showroom_snapshot.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/reply_values.h"

namespace hortana::domain {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void missing(const char *what, const char *key)
{
    throw ShowroomReadError(std::string(what) + " without \"" + key + "\"");
}

QString requiredText(const Json &element, const char *what, const char *key)
{
    const std::optional<QString> text = memberText(element, key);
    if (!text)
        missing(what, key);
    return *text;
}

qint64 requiredNumber(const Json &element, const char *what, const char *key)
{
    const auto it = element.find(key);
    if (it == element.end())
        missing(what, key);
    const std::optional<qint64> number = truncatedNumber(*it);
    if (!number)
        missing(what, key);
    return *number;
}

const Json &listOf(const Json &object, const char *key)
{
    static const Json none = Json::array();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return none;
    if (!it->is_array())
        throw ShowroomReadError(std::string("\"") + key + "\" is not a list");
    return *it;
}

const Json &elementObject(const Json &element, const char *what)
{
    if (!element.is_object())
        throw ShowroomReadError(std::string(what) + " is not an object");
    return element;
}

} // namespace

ShowroomSnapshot ShowroomSnapshot::empty()
{
    ShowroomSnapshot snapshot;
    snapshot.treeUpgradeCost = 100;
    snapshot.activeBackgroundSkin = QStringLiteral("bg_spring_meadow");
    snapshot.activeTrunkSkin = QStringLiteral("trunk_oak");
    snapshot.activeGroundSkin = QStringLiteral("ground_earth");
    return snapshot;
}

ShowroomSnapshot ShowroomSnapshot::fromJson(const Json &object)
{
    ShowroomSnapshot s;
    s.treeStage = memberNumber(object, "tree_stage");
    s.treeType = memberText(object, "tree_type");
    s.treeUpgradeCost = memberNumber(object, "tree_upgrade_cost");
    s.activeBackgroundSkin = memberText(object, "active_background_skin");
    s.activeTrunkSkin = memberText(object, "active_trunk_skin");
    s.activeSeasonTheme = memberText(object, "active_season_theme");
    s.activeGroundSkin = memberText(object, "active_ground_skin");
    s.mossbits = memberNumber(object, "mossbits");
    s.usageMinutes = memberNumber(object, "usage_minutes");

    for (const Json &element : listOf(object, "layers")) {
        const Json &layer = elementObject(element, "layer");
        ShowroomLayer l;
        l.layerKey = requiredText(layer, "layer", "layer_key");
        l.iconEmoji = memberText(layer, "icon_emoji").value_or(QStringLiteral("🌱"));
        l.defaultSlotCount = requiredNumber(layer, "layer", "default_slot_count");
        l.unlockUsageMinutes = requiredNumber(layer, "layer", "unlock_usage_minutes");
        l.unlocked = memberTrue(layer, "unlocked");
        (void)requiredNumber(layer, "layer", "order_idx");
        (void)requiredText(layer, "layer", "title_key");
        (void)requiredText(layer, "layer", "description_key");
        s.layers.append(l);
    }
    for (const Json &element : listOf(object, "plantings")) {
        const Json &planting = elementObject(element, "planting");
        ShowroomPlanting p;
        p.layerKey = requiredText(planting, "planting", "layer_key");
        p.slotIndex = requiredNumber(planting, "planting", "slot_index");
        p.plantId = requiredNumber(planting, "planting", "plant_id");
        p.plantName = memberText(planting, "plant_name").value_or(QString());
        if (!parseIsoDateTime(requiredText(planting, "planting", "planted_at")))
            throw ShowroomReadError("planting with an unreadable \"planted_at\"");
        s.plantings.append(p);
    }
    for (const Json &element : listOf(object, "owned_skins")) {
        if (!element.is_string())
            throw ShowroomReadError("owned skin is not a text");
        s.ownedSkins.append(QString::fromStdString(element.get<std::string>()));
    }
    for (const Json &element : listOf(object, "shop")) {
        const Json &skin = elementObject(element, "skin");
        ShowroomSkin k;
        k.skinKey = requiredText(skin, "skin", "skin_key");
        k.category = requiredText(skin, "skin", "category");
        k.mossbitsCost = memberNumber(skin, "mossbits_cost");
        k.titleKey = requiredText(skin, "skin", "title_key");
        k.descriptionKey = requiredText(skin, "skin", "description_key");
        k.previewEmoji = memberText(skin, "preview_emoji");
        s.shop.append(k);
    }
    return s;
}

std::optional<ShowroomPlanting> ShowroomSnapshot::plantingAt(const QString &layerKey, qint64 slotIndex) const
{
    for (const ShowroomPlanting &planting : plantings)
        if (planting.layerKey == layerKey && planting.slotIndex == slotIndex)
            return planting;
    return std::nullopt;
}

} // namespace hortana::domain
