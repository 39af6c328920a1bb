// The "filters" object of an AI search answer as a plant search filter. The
// object comes from a language model: every key is optional, numbers may be
// texts, ranges may be reversed or out of bounds, shapes may be wrong.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/search/search_filter_plants.h"

#include <optional>

namespace hortana::infrastructure {

class AiSearchFilterMapper final
{
public:
    AiSearchFilterMapper() = delete;

    // The default filter with onlyFullProfiles off and the answer's criteria.
    // Throws std::invalid_argument when "plantname" is neither text nor null;
    // every other malformed value is ignored or clears its criterion.
    [[nodiscard]] static domain::SearchFilterPlants fromAiFilters(const domain::Json &filters);

    struct Pair
    {
        double lower;
        double upper;
    };
    [[nodiscard]] static QStringList strList(const domain::Json &value);
    [[nodiscard]] static QList<int> intList(const domain::Json &value);
    [[nodiscard]] static std::optional<double> toNum(const domain::Json &value);
    // The first two elements of a list, ordered and clamped into minimum..maximum.
    [[nodiscard]] static std::optional<Pair> pair(const domain::Json &value, double minimum, double maximum);
};

} // namespace hortana::infrastructure
