// The AI search cubit.
#include "application/ai_search/ai_search_cubit.h"

#include <QPointer>

namespace hortana::application {

namespace {

QString nameKey(const QString &latinName)
{
    return latinName.trimmed().toLower();
}

} // namespace

void AiSearchCubit::clear()
{
    emitState(AiSearchState{});
}

void AiSearchCubit::markLoading()
{
    AiSearchState next = state();
    next.status = AiSearchStatus::loading;
    emitState(std::move(next));
}

void AiSearchCubit::markError()
{
    AiSearchState next = state();
    next.status = AiSearchStatus::error;
    emitState(std::move(next));
}

QCoro::Task<> AiSearchCubit::setResult(domain::AiSearchResult answer)
{
    QPointer<AiSearchCubit> self(this);
    emitState(AiSearchState{AiSearchStatus::loading, answer.interpretation, {}});
    QList<ResolvedRecommendation> resolved;
    for (const domain::AiPlantRecommendation &recommendation : answer.recommendations) {
        const QString key = nameKey(recommendation.latin);
        const domain::Result<domain::Plant> match = co_await m_byLatinName->call(key);
        if (!self)
            co_return;
        ResolvedRecommendation entry{recommendation, std::nullopt};
        if (match)
            entry.plant = *match;
        resolved.append(std::move(entry));
    }
    emitState(AiSearchState{AiSearchStatus::ready, answer.interpretation, std::move(resolved)});
}

void AiSearchCubit::markAdded(const QString &latinName, const domain::Plant &plant)
{
    const QString key = nameKey(latinName);
    AiSearchState next = state();
    for (ResolvedRecommendation &entry : next.recommendations) {
        if (nameKey(entry.recommendation.latin) == key)
            entry.plant = plant;
    }
    emitState(std::move(next));
}

} // namespace hortana::application
