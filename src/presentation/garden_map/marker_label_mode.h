// What the plant markers of the garden map show: the label modes, the order the
// label button cycles through them and their display names.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace hortana::presentation {

// In declared order (the label picker's order). `edibileicon` is spelled so:
// it is the stored name.
enum class MarkerLabelMode {
    none,
    common,
    variant,
    latin,
    idlabel,
    displayCode,
    typeicon,
    pollinationicon,
    rooticon,
    shadowicon,
    speedicon,
    edibileicon,
    harvesticon,
    ratingicon,
    honeyicon,
    energyicon,
    moneyicon,
};

[[nodiscard]] const QList<MarkerLabelMode> &allMarkerLabelModes();
// The value name ("common", "edibileicon", ...), as the saved map view stores it.
[[nodiscard]] QString markerLabelModeName(MarkerLabelMode mode);
[[nodiscard]] std::optional<MarkerLabelMode> markerLabelModeFromName(const QString &name);
// The translation key of the mode's display name ("tLABEL_COMMON", ...).
[[nodiscard]] QString labelModeTextKey(MarkerLabelMode mode);
// The label button's cycle: latin comes before variant, money before energy.
[[nodiscard]] MarkerLabelMode getNextMarkerLabelMode(MarkerLabelMode mode);
// Modes whose label is a text (the others show a picture or a badge).
[[nodiscard]] bool isTextLabelMode(MarkerLabelMode mode);

} // namespace hortana::presentation
