// The latest area summary of every garden opened since the program started.
#pragma once

#include "domain/garden/garden.h"
#include "services/statistics/garden_area_summary.h"

#include <QHash>

#include <optional>

namespace hortana::services {

// Entries are only added or replaced, never removed.
class GardenAreaCache final
{
public:
    void put(qint64 gardenId, GardenAreaSummary summary);

    [[nodiscard]] std::optional<GardenAreaSummary> summaryOf(qint64 gardenId) const;
    // The cached summary's plantable area; none without a summary.
    [[nodiscard]] std::optional<double> plantableAreaOf(qint64 gardenId) const;
    // The cached plantable area, else the garden's size, else 0.
    [[nodiscard]] double referenceArea(const domain::Garden &garden) const;
    // The cached summary's meadow; without one, a summary of the garden's plants and
    // size alone (its layers then do not count).
    [[nodiscard]] double remainingMeadowFor(const domain::Garden &garden) const;

private:
    QHash<qint64, GardenAreaSummary> m_summaries;
};

} // namespace hortana::services
