// Layer model to local row, local row to domain layer.
#include "infrastructure/mappers/layer/garden_layer_mappers.h"

namespace hortana::infrastructure {

db::GardenLayersCompanion GardenLayerDriftMapper::toCompanion(const models::GardenLayer &layer)
{
    db::GardenLayersCompanion row;
    row.id = layer.id;
    row.gardenId = layer.gardenId;
    row.type = layer.type;
    row.title = layer.title;
    row.subtitle = layer.subtitle;
    row.geodata = layer.geodata ? std::optional(QString::fromStdString(layer.geodata->dump())) : std::nullopt;
    row.color = layer.color;
    row.opacity = layer.opacity;
    row.width = layer.width;
    return row;
}

domain::GardenLayer GardenLayerRowMapper::toEntity(const db::GardenLayerRow &row)
{
    domain::GardenLayer::Fields fields;
    fields.id = row.id;
    fields.gardenId = row.gardenId;
    fields.type = row.type;
    fields.title = row.title;
    fields.subtitle = row.subtitle;
    fields.geodata = row.geodata;
    fields.color = row.color;
    fields.opacity = row.opacity;
    fields.width = row.width;
    return domain::GardenLayer(std::move(fields));
}

} // namespace hortana::infrastructure
