// The AI search's answer as the recommendations panel shows it: the
// interpretation and each recommended plant with the catalogue plant it
// matched, if any. The filter the answer yields goes to the search filter.
#pragma once

#include "application/core/state_holder.h"
#include "domain/ai/ai_results.h"
#include "domain/plant/plant.h"
#include "domain/usecases/get_plant_by_latin_name.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::application {

enum class AiSearchStatus { initial, loading, ready, error };

struct ResolvedRecommendation
{
    domain::AiPlantRecommendation recommendation;
    std::optional<domain::Plant> plant;
    bool operator==(const ResolvedRecommendation &) const = default;
};

struct AiSearchState
{
    AiSearchStatus status = AiSearchStatus::initial;
    QString interpretation;
    QList<ResolvedRecommendation> recommendations;

    [[nodiscard]] bool hasContent() const
    {
        return status == AiSearchStatus::ready && (!recommendations.isEmpty() || !interpretation.isEmpty());
    }
    bool operator==(const AiSearchState &) const = default;
};

class AiSearchCubit final : public Cubit<AiSearchState>
{
    Q_OBJECT

public:
    explicit AiSearchCubit(std::shared_ptr<domain::GetPlantByLatinName> byLatinName, QObject *parent = nullptr)
        : Cubit(AiSearchState{}, parent)
        , m_byLatinName(std::move(byLatinName))
    {
    }

    void clear();
    void markLoading();
    void markError();
    // Matches each recommended Latin name (trimmed, lower-cased) in the catalogue;
    // a name without a match keeps no plant.
    QCoro::Task<> setResult(domain::AiSearchResult answer);
    // A plant the user has just added for a recommendation that had none.
    void markAdded(const QString &latinName, const domain::Plant &plant);

private:
    std::shared_ptr<domain::GetPlantByLatinName> m_byLatinName;
};

} // namespace hortana::application
