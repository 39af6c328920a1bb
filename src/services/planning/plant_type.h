// The plant types of the planners' palettes, the garden map's markers and the dashboard:
// generic growth forms with their palette icon, category key, German category word and
// planning symbol.
#pragma once

#include "services/planning/tool_element.h"

namespace hortana::services {

class PlantType final : public ToolElement
{
public:
    PlantType(QString name, QString iconPath, QString growtypeKey, QString category, QString planningIconPath)
        : ToolElement(std::move(name), std::move(iconPath)), growtypeKey(std::move(growtypeKey)),
          category(std::move(category)), planningIconPath(std::move(planningIconPath))
    {
    }

    // The entry of `defaultPlantTypes` whose key is the code's category key
    // (`GardenPlantStatsService::growtypeCategoryKey`); the perennial one when none has it.
    [[nodiscard]] static const PlantType &fromGrowType(const QString &growtype);

    // "tPLANT_TYPE_" and the category word in upper case ("tPLANT_TYPE_STAUDE").
    [[nodiscard]] QString labelKey() const { return QStringLiteral("tPLANT_TYPE_") + category.toUpper(); }

    // The category key this type stands for ("B", "S", "K", "PP", "PA").
    const QString growtypeKey;
    const QString category;
    // Drawn for a garden plant of this type on a plan and on the garden map.
    const QString planningIconPath;
};

// Tree, shrub, climber, perennial, herb, in this order; built on first use, never changed.
[[nodiscard]] const QList<const PlantType *> &defaultPlantTypes();

} // namespace hortana::services
