// The AI recommendations the panel shows.
#include "presentation/search_results/ai_recommendations_model.h"

#include "domain/ai/ai_climate.h"
#include "presentation/core/app_state_access.h"
#include "presentation/home/home_view_model.h"
#include "presentation/plant_details/plant_details_routes.h"
#include "presentation/shared/plant_variant.h"

#include <QSet>

namespace hortana::presentation {

namespace {

// Splits an AI search's recommendations into catalogue plants that the current result list lacks
// and recommendations without a catalogue plant. A state change of either the observer or the
// search runs rebuild(), which works out both lists anew and emits changed(); the getters only
// convert what it stored. The observer is fixed in the constructor, so install() reaches only
// models made afterwards, while setAiSearch() can swap the search at any time. plants() and
// openPlant() go through the same stored list in the same order, so a card's position is also its
// index for opening.
std::optional<AiRecommendationsModel::Sources> &installedSources()
{
    static std::optional<AiRecommendationsModel::Sources> sources;
    return sources;
}

AiRecommendationsModel::Sources appSources()
{
    AiRecommendationsModel::Sources s;
    auto observer = appService<application::ObserverBloc>();
    s.observer = observer.get();
    // The observer is a raw pointer; this shared owner, stored along with it in m_sources, keeps
    // it valid for the model's lifetime.
    s.keepAlive = observer;
    return s;
}

} // namespace

AiRecommendationsModel::AiRecommendationsModel(QObject *parent) : QObject(parent)
{
    m_sources = installedSources() ? *installedSources() : appSources();
    if (m_sources.observer)
        connect(m_sources.observer, &application::StateHolder::stateChanged, this, &AiRecommendationsModel::rebuild);
}

AiRecommendationsModel::~AiRecommendationsModel() = default;

void AiRecommendationsModel::install(std::optional<Sources> sources)
{
    installedSources() = std::move(sources);
}

void AiRecommendationsModel::setAiSearch(QObject *cubit)
{
    if (m_aiSearch == cubit)
        return;
    // Without this the previous search would go on triggering rebuilds after being replaced.
    disconnect(m_aiConnection);
    m_aiSearch = cubit;
    if (auto *ai = this->cubit())
        m_aiConnection = connect(ai, &application::StateHolder::stateChanged, this, &AiRecommendationsModel::rebuild);
    emit aiSearchChanged();
    rebuild();
}

application::AiSearchCubit *AiRecommendationsModel::cubit() const
{
    // Null for an object of another type and also once the search has been destroyed, as
    // m_aiSearch is a QPointer; rebuild() then leaves the lists empty.
    return qobject_cast<application::AiSearchCubit *>(m_aiSearch.data());
}

void AiRecommendationsModel::rebuild()
{
    QString interpretation;
    QList<domain::Plant> plants;
    QList<domain::AiPlantRecommendation> missing;
    const application::AiSearchCubit *ai = cubit();
    if (ai && ai->state().hasContent()) {
        // The ids on show are gathered once, so each recommendation costs one lookup instead of a
        // walk through the result list. Without an observer nothing counts as listed.
        QSet<qint64> listed;
        if (m_sources.observer)
            for (const domain::Plant &plant : m_sources.observer->state().plants)
                listed.insert(plant.plantId());
        // If plant 5 is in the result list and plant 9 is not, recommendations for 5, for 9 and
        // for an unknown plant give plants = [9] and missing = [the unknown one]; 5 appears in
        // neither.
        for (const application::ResolvedRecommendation &entry : ai->state().recommendations) {
            if (!entry.plant)
                missing.append(entry.recommendation);
            else if (!listed.contains(entry.plant->plantId()))
                plants.append(*entry.plant);
        }
        interpretation = ai->state().interpretation;
    }
    // Also reached without a search or without content, when the empty locals clear what the panel
    // showed before.
    m_interpretation = interpretation;
    m_plants = std::move(plants);
    m_missing = std::move(missing);
    emit changed();
}

QVariantList AiRecommendationsModel::plants() const
{
    QVariantList out;
    for (const domain::Plant &plant : m_plants)
        out.append(HomeViewModel::plantCardValues(plant, false));
    return out;
}

QString AiRecommendationsModel::growthFormKey(const QString &growthForm)
{
    static const QHash<QString, QString> keys{{u"tree"_qs, u"tTREE"_qs},
                                              {u"bush"_qs, u"tBUSH"_qs},
                                              {u"vine"_qs, u"tVINE"_qs},
                                              {u"plant"_qs, u"tPERENNIAL"_qs},
                                              {u"waterplant"_qs, u"tWATERPLANT"_qs}};
    return keys.value(growthForm);
}

QVariantList AiRecommendationsModel::missing() const
{
    QVariantList out;
    for (const domain::AiPlantRecommendation &rec : m_missing) {
        // Codes that aiClimate() does not know are skipped, so there may be fewer keys than codes.
        QStringList climateKeys;
        for (const QString &code : rec.climate)
            if (const std::optional<domain::AiClimate> climate = domain::aiClimate(code))
                climateKeys.append(climate->labelKey);
        out.append(QVariantMap{{u"latin"_qs, rec.latin},
                               {u"common"_qs, rec.common},
                               {u"reason"_qs, rec.reason},
                               {u"climateKeys"_qs, climateKeys},
                               {u"growthFormKey"_qs, growthFormKey(rec.growthForm)},
                               {u"edible"_qs, rec.edible},
                               {u"poisonous"_qs, rec.poisonous}});
    }
    return out;
}

bool AiRecommendationsModel::openPlant(int index) const
{
    QVariantList plants;
    for (const domain::Plant &plant : m_plants)
        plants.append(plantToVariant(plant));
    // The index is checked first, so one that is out of range returns false and opens nothing. The
    // whole list goes along, not just the chosen plant.
    return index >= 0 && index < plants.size() && PlantDetailsRoutes::openPaged(plants, index, true);
}

void AiRecommendationsModel::markAdded(const QString &latinName, const QVariant &plant)
{
    application::AiSearchCubit *ai = cubit();
    const std::optional<domain::Plant> made = plantFromVariant(plant);
    // The lists here are not touched; they follow when the search announces its new state.
    if (ai && made)
        ai->markAdded(latinName, *made);
}

} // namespace hortana::presentation
