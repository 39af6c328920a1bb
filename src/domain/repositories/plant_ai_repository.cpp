// The plant resolver: answer to catalogue plant.
#include "domain/repositories/plant_ai_repository.h"

#include "domain/core/logger.h"

#include <exception>

namespace hortana::domain {

QCoro::Task<std::optional<Plant>> PlantAIRepository::fetchFromResolver(QString input, QString languageCode) const
{
    try {
        if (!m_fetch || !m_mapToPlant)
            co_return std::nullopt;
        const std::optional<Json> answer = co_await m_fetch(std::move(input), std::move(languageCode));
        if (!answer || !answer->is_object())
            co_return std::nullopt;
        const auto plant = answer->find("plant");
        if (plant == answer->end() || !plant->is_object())
            co_return std::nullopt;
        co_return m_mapToPlant(*plant);
    } catch (const std::exception &error) {
        logger.error(QStringLiteral("Plant resolver failed"), QString::fromUtf8(error.what()));
    } catch (...) {
        logger.error(QStringLiteral("Plant resolver failed"));
    }
    co_return std::nullopt;
}

} // namespace hortana::domain
