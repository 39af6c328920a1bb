// The garden's picture of its growing conditions: the hardiness zone's dome colour and
// the pictures of soil type, landscapes, fertility and soil conditions with where each sits.
#pragma once

#include "domain/garden/garden.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

// ARGB; grey 0xFF9E9E9E for a zone outside 1..13 or none.
[[nodiscard]] quint32 hardinessZoneColor(std::optional<qint64> zone);
// "assets/images/soilfertility_unknown.png" without a value, else "assets/images/soilpoints<n>.png".
[[nodiscard]] QString getSoilFertilityImg(std::optional<qint64> fertility);
[[nodiscard]] QString soilTypeImage(std::optional<domain::SoilType> type);
[[nodiscard]] QString landscapeImage(domain::Ecosystem type);
[[nodiscard]] QString soilConditionImage(domain::SoilConditions condition);
// The distance of the i-th soil condition's right edge from the square's right side, as a
// fraction of its width.
[[nodiscard]] double soilConditionRightEdge(int index);

// What the picture shows: {zoneColor, soilImage, soilKey, landscapes [path], fertilityImage,
// fertilityKey ("" without fertility), conditions [{image, key, right}], pollen "0.0P",
// nectar "0.0N"}.
[[nodiscard]] QVariantMap summaryVisualValues(const domain::Garden &garden);

} // namespace hortana::presentation
