// Turns a plant search filter into one WHERE clause over the local plants
// table. Every value the user or the AI search gives is a bound parameter;
// texts go into LIKE patterns whose "%" and "_" keep their wildcard meaning.
#pragma once

#include "domain/search/search_filter_plants.h"
#include "infrastructure/db/db_session.h"

namespace hortana::infrastructure {

class PlantFilterBuilder final
{
public:
    // The conditions joined by AND (untouched ranges and flags add none),
    // ordered by the common name, without limit.
    [[nodiscard]] static db::SelectQuery build(const domain::SearchFilterPlants &filter);
    // A text for a LIKE pattern with ESCAPE '\\': a typed "%" or "_" is the character
    // itself, never a wildcard.
    [[nodiscard]] static QString likeEscaped(QString value);
};

} // namespace hortana::infrastructure
