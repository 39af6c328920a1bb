// Drawing types of the map layers, their families and the starting style of a new layer.
#pragma once

#include "domain/core/text_lookup.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace hortana::domain {

// The order is part of the stored contract: layers store the value's name.
enum class DrawModeType {
    pointOfInterest,
    contour,
    waterways,
    pathes,
    row,
    swales,
    walls,
    infrastructureWires,
    undergroundTubes,
    structures,
    waterareas,
    zones,
    spaces,
    view,
    sector,
    sealed,
    drone_image,
};

inline constexpr int drawModeTypeCount = 17;

// All values in declared order.
[[nodiscard]] const std::array<DrawModeType, drawModeTypeCount> &allDrawModeTypes();

// The stored name ("pathes", "drone_image").
[[nodiscard]] QString drawModeTypeName(DrawModeType type);
// "DrawModeType." followed by the name.
[[nodiscard]] QString drawModeTypeText(DrawModeType type);
// The value whose name equals `name` exactly (case matters), or none.
[[nodiscard]] std::optional<DrawModeType> drawModeTypeFromName(const QString &name);

// Families; a missing type belongs to none, and drone_image to none either.
[[nodiscard]] bool isPointType(std::optional<DrawModeType> type);
[[nodiscard]] bool isLineType(std::optional<DrawModeType> type);
[[nodiscard]] bool isPolygonType(std::optional<DrawModeType> type);

// Starting title, colour, icon, stroke width and opacity of a new layer per type.
// The title is a translation key; the presentation layer translates it.
class LayerSettingsDefaults final
{
public:
    LayerSettingsDefaults() = delete;

    // The title key, or the empty text for a missing type.
    [[nodiscard]] static QString titleKey(std::optional<DrawModeType> type);
    // The title key translated through `lookup`; a missing type gives the empty text
    // without asking it.
    [[nodiscard]] static QString title(std::optional<DrawModeType> type, const TextLookup &lookup);
    // Opaque ARGB; blue grey 0xFF607D8B for a missing type.
    [[nodiscard]] static std::uint32_t color(std::optional<DrawModeType> type);
    // Material icon name, or the empty text (no icon) for a missing type.
    [[nodiscard]] static QString icon(std::optional<DrawModeType> type);
    // Stroke width in logical pixels; 2.0 for a missing type.
    [[nodiscard]] static double width(std::optional<DrawModeType> type);
    // 0.8 for every type and for a missing one.
    [[nodiscard]] static double opacity(std::optional<DrawModeType> type);
};

} // namespace hortana::domain
