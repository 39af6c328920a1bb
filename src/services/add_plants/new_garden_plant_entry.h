// The fields every parsed plant entry shares: a new, unstored garden plant for
// a catalogue plant, aged and sized from what the user wrote or the plant's
// own figures.
#pragma once

#include "domain/garden/garden_plant.h"

#include <optional>

namespace hortana::services {

// The layer whose letter is the category's first character, compared as it is.
[[nodiscard]] std::optional<domain::PlantLayer> layerOfCategory(const QString &category);

// The germination year for an age in years, held between 1 and 1000 years
// back; without an age, half the plant's "age_max".
[[nodiscard]] qint64 germYearFor(std::optional<qint64> age, const domain::Plant &plant, int currentYear);

// A planted, unstored entry of one copy with the plant's layer given; the
// diameter defaults to half the plant's "width".
[[nodiscard]] domain::GardenPlant::Fields newEntryFields(qint64 gardenId, const domain::Plant &plant,
                                                         domain::PlantLayer layer, int currentYear,
                                                         std::optional<qint64> age, std::optional<double> diameter);

} // namespace hortana::services
