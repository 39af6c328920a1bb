// Product overrides of a garden's animals: map reading and writing.
#include "domain/animal/garden_animal_product_override.h"

#include "domain/animal/animal_product.h"
#include "domain/garden/map_values.h"

namespace hortana::domain {

GardenAnimalProductOverride GardenAnimalProductOverride::fromMap(const Json &map)
{
    return GardenAnimalProductOverride{
        .type = readOptAnyAsText(map, "type").value_or(QString()),
        .amountPerYear = readLooseReal(map, "amount_per_year"),
        .pricePerUnit = readLooseReal(map, "price_per_unit"),
    };
}

Json GardenAnimalProductOverride::toMap() const
{
    return Json{
        {"type", toJson(type)},
        {"amount_per_year", map_values::realOrNull(amountPerYear)},
        {"price_per_unit", map_values::realOrNull(pricePerUnit)},
    };
}

} // namespace hortana::domain
