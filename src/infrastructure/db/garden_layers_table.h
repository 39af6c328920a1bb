// The local garden layers: drawn map layers of a garden, eleven columns only.
#pragma once

#include "infrastructure/db/table_macros.h"

#define HORTANA_GARDEN_LAYERS_COLUMNS(X)                                   \
    X(id, "id", IntegerColumn, NotNull, plain())                           \
    X(gardenId, "garden_id", IntegerColumn, NotNull, refs("gardens (id)")) \
    X(type, "type", TextColumn, NotNull, plain())                          \
    X(title, "title", TextColumn, Nullable, plain())                       \
    X(subtitle, "subtitle", TextColumn, Nullable, plain())                 \
    X(geodata, "geodata", TextColumn, Nullable, plain())                   \
    X(color, "color", TextColumn, Nullable, plain())                       \
    X(opacity, "opacity", RealColumn, Nullable, plain())                   \
    X(width, "width", RealColumn, Nullable, plain())                       \
    X(createdAt, "created_at", DateTimeColumn, Nullable, plain())          \
    X(updatedAt, "updated_at", DateTimeColumn, Nullable, plain())

namespace hortana::infrastructure::db {

HORTANA_DB_DECLARE_ROW(GardenLayerRow, HORTANA_GARDEN_LAYERS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION(GardenLayersCompanion, GardenLayerRow, HORTANA_GARDEN_LAYERS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(GardenLayersTable, GardenLayerRow, GardenLayersCompanion, HORTANA_GARDEN_LAYERS_COLUMNS)

} // namespace hortana::infrastructure::db
