// A catalogue plant as QML and the routes carry it: the plant's map form as plain values.
#pragma once

#include "domain/plant/plant.h"

#include <QVariant>

#include <optional>

namespace hortana::presentation {

[[nodiscard]] QVariantMap plantToVariant(const domain::Plant &plant);
// None (and an error log) for a value that is not a readable plant map.
[[nodiscard]] std::optional<domain::Plant> plantFromVariant(const QVariant &value);

} // namespace hortana::presentation
