// The summary a shared garden goes out with: what grows in it, what ground the plants
// cover and what share of one person's yearly calorie need they yield.
#pragma once

#include "domain/garden/garden.h"

#include <QString>

#include <functional>

namespace hortana::services {

struct GardenShareFigures
{
    // Copies per grow-type group, over the plants of any status.
    qint64 trees = 0;
    qint64 shrubs = 0;
    // Perennials and annuals together.
    qint64 herbs = 0;
    qint64 climbers = 0;
    // Square metres covered by the plants.
    double coveredArea = 0.0;
    // The covered part of the garden in percent with one decimal; "0" for a garden
    // below 1 m² or without a size.
    QString areaShare;
    // Percent of one person's yearly calories, clamped to 0..100 and rounded.
    int calorieShare = 0;

    [[nodiscard]] static GardenShareFigures of(const domain::Garden &garden);
};

class GardenShareText final
{
public:
    using Translate = std::function<QString(const QString &key)>;

    // Line by line, blocks parted by an empty line, a line break at the end; the last
    // line points to `webAddress`.
    [[nodiscard]] static QString summary(const domain::Garden &garden, const Translate &translate,
                                         const QString &webAddress);
};

} // namespace hortana::services
