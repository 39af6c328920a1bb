// The root and pollination pictograms of a plant: which pictures they place in
// their 40 × 40 frame, where, and with which tooltip.
#pragma once

#include "domain/plant/plant.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::services {

// One picture in a pictogram's frame. Offsets are from the frame's edges (absent:
// not anchored there) and may be negative: pictures may reach outside the frame.
struct PlacedPicture
{
    QString picture;
    QString fallback;
    QString tooltipKey;
    int size = 0;       // square side; 0: fills the frame
    std::optional<int> top;
    std::optional<int> right;
    std::optional<int> bottom;
    double opacity = 1.0;
    friend bool operator==(const PlacedPicture &, const PlacedPicture &) = default;
};

class PlantPictograms final
{
public:
    static constexpr int frameSize = 40;

    // None: the empty box. An empty list: an empty frame (a coppiced plant without root pictures).
    [[nodiscard]] static std::optional<QList<PlacedPicture>> rootTypeIcon(const domain::Plant &plant);
    // None when the plant has no pollination picture.
    [[nodiscard]] static std::optional<QList<PlacedPicture>> pollinationIcon(const domain::Plant &plant);
};

} // namespace hortana::services
