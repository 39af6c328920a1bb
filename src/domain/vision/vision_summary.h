// A stored vision as the garden page's summary reads it: whatever the row holds, a key it
// lacks (or holds in another form) reads as nothing: the empty text, an empty list, 0.
#pragma once

#include "domain/core/map_reader.h"

#include <QString>
#include <QStringList>

#include <array>

namespace hortana::domain {

struct VisionSummary
{
    QString vision;
    QStringList existingElements;
    QStringList desiredElements;
    // In the order of visionWeights.
    std::array<double, 9> weights{};
    // Visibility, character, style.
    std::array<qint64, 3> scales{};
    qint64 timeNow = 0;
    qint64 timeFuture = 0;

    [[nodiscard]] static VisionSummary fromRow(const Json &row);
};

} // namespace hortana::domain
