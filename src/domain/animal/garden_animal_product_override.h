// A garden's own yearly amount and price for one product of its animals.
#pragma once

#include "domain/core/map_reader.h"

#include <optional>

namespace hortana::domain {

struct GardenAnimalProductOverride
{
    QString type; // the AnimalProduct type it overrides
    std::optional<double> amountPerYear;
    std::optional<double> pricePerUnit;

    // Numbers may be numbers or numeric texts; anything else reads as absent.
    [[nodiscard]] static GardenAnimalProductOverride fromMap(const Json &map);
    // "type", "amount_per_year", "price_per_unit"; absent values as null.
    [[nodiscard]] Json toMap() const;

    [[nodiscard]] bool operator==(const GardenAnimalProductOverride &) const = default;
};

} // namespace hortana::domain
