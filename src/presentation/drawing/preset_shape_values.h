// Preset shape choices as QML passes them around ({edges, height, base, sideA, sideB,
// sideLength}, absent sizes left out) and the preset form's reading of its typed sizes.
#pragma once

#include "domain/map_layers/preset_shape.h"

#include <QString>
#include <QVariantMap>

namespace hortana::presentation {

[[nodiscard]] QVariantMap presetChoiceToMap(const domain::PresetShapeChoice &choice);
// Sizes that are missing, not numbers or not finite stay absent; no edge count gives 4.
[[nodiscard]] domain::PresetShapeChoice presetChoiceFromMap(const QVariantMap &map);
[[nodiscard]] QVariantMap presetParamsToMap(const domain::PresetShapeParams &params);
[[nodiscard]] domain::PresetShapeParams presetParamsFromMap(const QVariantMap &map);

// A typed size with a decimal point; anything else, and a text that reads as not-a-number or
// infinity, counts as the default 4 m, so the shape geometry only ever sees finite sizes.
[[nodiscard]] double presetSizeFromText(const QString &text);

// The preset form's result: kind "tri" (base, height), "rect" (sideA, sideB) or "poly"
// (`edges`, sideLength); only the chosen kind's sizes are set. `texts` holds the typed fields
// by those names. An unknown kind reads as "rect".
[[nodiscard]] domain::PresetShapeChoice presetChoiceFromForm(const QString &kind, int edges, const QVariantMap &texts);

} // namespace hortana::presentation
