// Resolves a free-text plant name into a catalogue plant through the cloud's
// plant resolver; any failure on the way gives nothing.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/plant/plant.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace hortana::domain {

class PlantAIRepository final
{
public:
    // The resolver call (input text, language code): its answer map or
    // nothing; it may throw. The mapper turns the answer's "plant" map into a
    // plant and may throw on malformed input.
    using Fetch = std::function<QCoro::Task<std::optional<Json>>(QString input, QString languageCode)>;
    using MapToPlant = std::function<Plant(const Json &plant)>;

    PlantAIRepository(Fetch fetch, MapToPlant mapToPlant)
        : m_fetch(std::move(fetch)), m_mapToPlant(std::move(mapToPlant))
    {
    }

    // Nothing for no answer, an answer without a "plant" map, or any error;
    // no error reaches the caller.
    [[nodiscard]] QCoro::Task<std::optional<Plant>> fetchFromResolver(QString input, QString languageCode) const;

private:
    Fetch m_fetch;
    MapToPlant m_mapToPlant;
};

} // namespace hortana::domain
