// The presentation and link values of a drawn layer while it is drawn or edited: title,
// subtitle, colour, opacity, stroke width, and what the layer is linked to.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace hortana::domain {

struct LayerSettings final
{
    QString title;
    QString subtitle;
    // ARGB; only red, green and blue are stored, the opacity apart.
    std::uint32_t color = 0xFF607D8B;
    double opacity = 0.8;
    double width = 2.0;
    // "existing", "desired" or "remove".
    std::optional<QString> layerStatus;
    std::optional<QString> visionElement;
    std::optional<qint64> linkedGardenplantId;
    std::optional<qint64> linkedGroupId;

    // A copy with only the linked garden plant replaced.
    [[nodiscard]] LayerSettings copyWith(std::optional<qint64> gardenplantId) const
    {
        LayerSettings copy = *this;
        copy.linkedGardenplantId = gardenplantId;
        return copy;
    }

    bool operator==(const LayerSettings &) const = default;
};

} // namespace hortana::domain
