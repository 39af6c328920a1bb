// The local garden_layers row from the layer model, and the domain layer from the row.
#pragma once

#include "domain/garden/garden_layer.h"
#include "infrastructure/db/garden_layers_table.h"
#include "infrastructure/models/layer/garden_layer.h"

namespace hortana::infrastructure {

struct GardenLayerDriftMapper final
{
    // The copied columns, the geometry as JSON text; the two times stay absent.
    [[nodiscard]] static db::GardenLayersCompanion toCompanion(const models::GardenLayer &layer);
};

struct GardenLayerRowMapper final
{
    // Display order 0; no drone fields, status or links (the local row has none).
    [[nodiscard]] static domain::GardenLayer toEntity(const db::GardenLayerRow &row);
};

} // namespace hortana::infrastructure
