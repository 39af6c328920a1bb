// Cloud gardens rows to local gardens rows: the strict mapper of the full pull
// and the tolerant one of the realtime follower.
#pragma once

#include "domain/core/map_reader.h"
#include "infrastructure/db/gardens_table.h"

namespace hortana::infrastructure {

// Every stored garden belongs to the user who pulled it: the row's own
// "user_id" is not read. Cover image and last activity stay unset.
class GardenMapper final
{
public:
    // Throws MapReadError on a value of the wrong kind, text columns included.
    [[nodiscard]] static db::GardensCompanion fromJson(const domain::Json &row, const QString &userId);
};

class RealtimeGardenMapper final
{
public:
    // Text columns take any value's text form; throws MapReadError only for the
    // integer, number, boolean, date, list and map columns.
    [[nodiscard]] static db::GardensCompanion fromRealtime(const domain::Json &row, const QString &userId);
};

} // namespace hortana::infrastructure
