// The translation keys and the icons of the garden types.
#pragma once

#include "domain/garden/garden_enums.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace hortana::services {

// All thirteen types with their keys, in the order the filters list them.
[[nodiscard]] const QList<std::pair<domain::GardenType, QString>> &gardenTypeTranslations();

// "tUNKNOWN" without a type.
[[nodiscard]] QString getTranslationForGardenType(const std::optional<domain::GardenType> &type);

// The Material icon name of a type; a garden without type counts as open.
[[nodiscard]] QString getIconForGardenType(const std::optional<domain::GardenType> &type);

} // namespace hortana::services
