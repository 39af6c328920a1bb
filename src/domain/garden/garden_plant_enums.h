// The layer a garden plant occupies and its status.
#pragma once

#include "domain/core/result.h"

#include <QString>

#include <optional>

namespace hortana::domain {

// H stands before G: the order is the drawing order of the map.
enum class PlantLayer { A, B, C, D, E, F, H, G, K, W };

enum class PlantStatus { planted, idea, inpot, dead, transplanted, idea_of_removal };

struct PlantLayerExtension final
{
    [[nodiscard]] static QString name(PlantLayer layer);
    // "PlantLayer.A".
    [[nodiscard]] static QString text(PlantLayer layer);
    // No text gives no layer; a text naming no layer fails with "Invalid PlantLayer: " and the text.
    [[nodiscard]] static Result<std::optional<PlantLayer>> fromString(const std::optional<QString> &text);
};

struct PlantStatusExtension final
{
    [[nodiscard]] static QString name(PlantStatus status);
    // "PlantStatus.planted".
    [[nodiscard]] static QString text(PlantStatus status);
    // A text naming no status fails with "Invalid PlantStatus: " and the text.
    [[nodiscard]] static Result<PlantStatus> fromString(const QString &text);
    // The status of that name, or none.
    [[nodiscard]] static std::optional<PlantStatus> find(const QString &text);
};

} // namespace hortana::domain
