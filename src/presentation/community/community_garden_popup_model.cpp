// The quick look at one public garden.
#include "presentation/community/community_garden_popup_model.h"

#include "domain/core/logger.h"
#include "domain/repositories/plant_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/mappers/public_garden/public_garden_plant_mapper.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "presentation/community/community_garden_opening.h"
#include "presentation/community/community_garden_values.h"
#include "presentation/core/app_state_access.h"
#include "services/plant_list/plant_section_rows.h"
#include "services/statistics/award_registry.h"
#include "services/statistics/plant_grouping.h"
#include "services/statistics/plant_name.h"

#include <QDate>

#include <algorithm>

namespace hortana::presentation {

namespace {

using domain::GardenPlant;
using domain::PublicGardenWithUser;

// Turns one public garden record into the values, layer groups and panel state that QML reads.
// setGarden fills in what the record alone can give, then starts runFullPlants, whose answer moves
// the panels from "loading" to "loaded" or "error" and releases a map request that was waiting for
// it. The owner look-up runs separately, on demand. Both coroutines hold the model through a
// QPointer and share ownership of the look-ups, so they can outlast the popup and must check the
// pointer after waiting.
std::optional<CommunityGardenPopupModel::Sources> &installedPopupSources()
{
    static std::optional<CommunityGardenPopupModel::Sources> sources;
    return sources;
}

QCoro::Task<QList<GardenPlant>> fullPlantsFrom(std::shared_ptr<domain::PlantRepository> plants,
                                               QList<GardenPlant> light)
{
    // The mapper is built on a plain dereference, so the repository has to outlive each
    // suspension; the by-value shared pointer in the coroutine frame sees to that.
    infrastructure::PublicGardenPlantMapper mapper(*plants);
    co_return co_await mapper.fromPublicPlantsWithFullPlantOffline(std::move(light));
}

QCoro::Task<std::optional<QString>> ownerIdFrom(std::shared_ptr<infrastructure::CloudService> cloud, qint64 gardenId)
{
    co_return co_await infrastructure::UserRepositorySupabaseImpl::readGardenOwnerId(*cloud, gardenId);
}

QString joined(const std::optional<QStringList> &list)
{
    // A missing list and an empty one both give an empty text; "rose" and "mint" give "rose,
    // mint".
    return list ? list->join(u", "_qs) : QString();
}

} // namespace

// The look-ups are fixed here for the model's lifetime, so a later install() reaches models
// created after it, not this one.
CommunityGardenPopupModel::CommunityGardenPopupModel(QObject *parent)
    : QObject(parent),
      m_sources(std::make_shared<const Sources>(currentSources()))
{
}

CommunityGardenPopupModel::Sources CommunityGardenPopupModel::currentSources()
{
    // Installed look-ups replace the app's as a whole: a function left empty in them stays empty
    // and is not filled in from appSources().
    return installedPopupSources() ? *installedPopupSources() : appSources();
}

void CommunityGardenPopupModel::install(std::optional<Sources> sources)
{
    installedPopupSources() = std::move(sources);
}

CommunityGardenPopupModel::Sources CommunityGardenPopupModel::appSources()
{
    return cloudSources(appService<domain::PlantRepository>(), appService<infrastructure::CloudService>());
}

CommunityGardenPopupModel::Sources CommunityGardenPopupModel::cloudSources(
    std::shared_ptr<domain::PlantRepository> plants, std::shared_ptr<infrastructure::CloudService> cloud)
{
    Sources sources;
    // A missing service leaves its function empty instead of failing here. runFullPlants then
    // reports "error", and runOwnerProfile ends without a signal.
    if (plants)
        sources.fullPlants = [plants](QList<GardenPlant> light) { return fullPlantsFrom(plants, std::move(light)); };
    if (cloud)
        sources.ownerId = [cloud](qint64 gardenId) { return ownerIdFrom(cloud, gardenId); };
    return sources;
}

bool CommunityGardenPopupModel::shouldShowPlant(const GardenPlant &plant)
{
    using S = domain::PlantStatus;
    // This filters the listed rows alone; m_groups and m_totalArea still include plants of other
    // statuses.
    const S status = plant.fields().plantStatus;
    return status == S::planted || status == S::idea || status == S::idea_of_removal;
}

void CommunityGardenPopupModel::setGarden(const QVariant &garden)
{
    // A value of another type leaves the current garden, its values and a running look-up as they
    // are, and no signal goes out.
    if (!garden.canConvert<PublicGardenWithUser>())
        return;
    m_garden = garden;
    const PublicGardenWithUser record = garden.value<PublicGardenWithUser>();
    const std::optional<domain::CommunityGardenVision> vision =
        record.vision(&infrastructure::PublicGardenVisionMapper::fromPublicVision);
    QVariantList weights;
    if (vision) {
        for (const auto &[label, value] : infrastructure::VisionWeightsExtension::toWeightMap(*vision))
            weights.append(QVariantMap{{u"label"_qs, label}, {u"value"_qs, value}});
    }
    QVariantList awards;
    for (const QString &award : record.unlockedAwards.value_or(QStringList()))
        awards.append(QVariantMap{{u"icon"_qs, services::AwardRegistry::icon(award)},
                                  {u"titleKey"_qs, services::AwardRegistry::titleKey(award)}});
    // The light plants and their grouping are made once, from the record alone.
    m_light = infrastructure::PublicGardenPlantMapper::fromPublicPlants(record.publicPlants());
    m_values = communityGardenCardValues(record);
    // The popup's entries are laid over the card's, replacing equal keys such as postalCode.
    // m_light has to be filled before this point because hasMap searches it for positions.
    m_values.insert(QVariantMap{
        {u"hasOwner"_qs, record.ownerNickname.has_value()},
        {u"nickname"_qs, record.ownerNickname.value_or(QString())},
        {u"ownerAvatarUrl"_qs, record.ownerAvatarUrl.value_or(QString()).trimmed()},
        {u"hasPostalCode"_qs, record.postalCode.has_value()},
        {u"postalCode"_qs, record.postalCode.value_or(QString())},
        {u"description"_qs, record.publicDescription.value_or(QString())},
        {u"hasVision"_qs, vision.has_value()},
        {u"visionText"_qs, vision ? vision->vision.value_or(QString()) : QString()},
        {u"visionWeights"_qs, weights},
        {u"speciesText"_qs, joined(record.speciesList)},
        {u"tags"_qs, record.tags.value_or(QStringList())},
        {u"awards"_qs, awards},
        {u"hasMap"_qs, hasMap(record, m_light)},
    });

    const QList<GardenPlant> &light = m_light;
    // A map request still waiting for the previous garden is dropped, and its expanded groups are
    // forgotten.
    m_mapWanted = false;
    m_groups.clear();
    m_expanded.clear();
    m_totalArea = 0;
    if (!light.isEmpty()) {
        m_groups = services::groupPlantsByLayer(light);
        // Keys are compared as strings, so "10" would come before "2".
        std::sort(m_groups.begin(), m_groups.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        m_totalArea = services::calculateTotalOccupiedSpace(light);
    }
    emit gardenChanged();
    emit layersChanged();

    // The new number makes a look-up still running for an earlier garden stale: after two calls
    // the counter is 2, and the answer carrying 1 is discarded. State and number are set before
    // the coroutine starts because a QCoro task runs at once up to its first suspension; without a
    // fullPlants function it reaches "error" before setGarden returns.
    const int generation = ++m_generation;
    m_panelsState = u"loading"_qs;
    emit panelsChanged();
    (void)runFullPlants(this, generation, m_sources, light);
}

QVariantList CommunityGardenPopupModel::layers() const
{
    // The list is built afresh on each read, so a toggled group or a changed garden needs no more
    // than the layersChanged signal.
    QVariantList list;
    const int year = QDate::currentDate().year();
    for (const auto &[key, plants] : m_groups) {
        QList<GardenPlant> shown;
        std::copy_if(plants.begin(), plants.end(), std::back_inserter(shown), &shouldShowPlant);
        // A layer whose plants are all of hidden statuses gets no heading either.
        if (shown.isEmpty())
            continue;
        const QStringList texts = services::sectionRowTexts(shown, false);
        QVariantList rows;
        for (qsizetype i = 0; i < shown.size(); ++i)
            rows.append(QVariantMap{{u"emoji"_qs, services::getPlantStatusIcon(shown[i].fields().plantStatus)},
                                    {u"text"_qs, texts.value(i)},
                                    {u"age"_qs, services::rowAge(shown[i], year)},
                                    {u"areaText"_qs, services::rowAreaText(shown[i])}});
        list.append(QVariantMap{{u"key"_qs, key},
                                {u"figures"_qs, services::sectionFiguresText(shown, m_totalArea)},
                                {u"expanded"_qs, m_expanded.contains(key)},
                                {u"rows"_qs, rows}});
    }
    return list;
}

void CommunityGardenPopupModel::toggleLayer(const QString &key)
{
    // remove() returns false when the key was not in the set, so a collapsed group is inserted and
    // an expanded one is just taken out.
    if (!m_expanded.remove(key))
        m_expanded.insert(key);
    emit layersChanged();
}

QCoro::Task<> runFullPlants(QPointer<CommunityGardenPopupModel> self, int generation,
                            std::shared_ptr<const CommunityGardenPopupModel::Sources> sources, QList<GardenPlant> light)
{
    QList<GardenPlant> full;
    // Having no look-up counts as a failure, so the panels do not stay at "loading".
    bool failed = !sources->fullPlants;
    if (sources->fullPlants) {
        try {
            full = co_await sources->fullPlants(std::move(light));
        } catch (const std::exception &error) {
            failed = true;
            domain::logger.error(u"Error loading full plants"_qs, QString::fromUtf8(error.what()));
        }
    }
    // The popup may have closed or moved to another garden during the wait; a late answer must
    // then touch nothing.
    if (!self || self->m_generation != generation)
        co_return;
    if (!failed)
        self->m_fullPlants.setPlants(std::move(full));
    self->m_panelsState = failed ? u"error"_qs : u"loaded"_qs;
    emit self->panelsChanged();
    // self is tested again because a handler of panelsChanged may have destroyed the model. A
    // handler that asks for the map itself gets it at once and clears m_mapWanted, so it is not
    // sent twice.
    if (self && self->m_mapWanted)
        self->emitMapGarden();
}

bool CommunityGardenPopupModel::hasMap(const PublicGardenWithUser &record, const QList<GardenPlant> &light)
{
    if (record.publicVisibility != u"public4_geodata"_qs)
        return false;
    const std::optional<nlohmann::ordered_json> geo = record.geoData();
    // An empty JSON value counts as no boundary, and the plants' own positions decide instead.
    if (geo && !geo->empty())
        return true;
    return std::any_of(light.begin(), light.end(), [](const GardenPlant &p) { return !p.geoLatLngPoints().isEmpty(); });
}

domain::Garden CommunityGardenPopupModel::mapGarden(const PublicGardenWithUser &record, QList<GardenPlant> plants)
{
    domain::Garden::Fields fields;
    fields.id = record.id;
    fields.name = record.name;
    fields.gardenType = record.gardenType;
    fields.hardinessZone = record.hardinessZone;
    fields.geoData = record.geoData();
    fields.size = record.size;
    fields.gardenPlants = std::move(plants);
    // Without a country in the record, the default of Garden::Fields stays in place.
    if (record.countryCode)
        fields.countryCode = *record.countryCode;
    fields.publicVisibility = record.publicVisibility;
    return domain::Garden(std::move(fields));
}

void CommunityGardenPopupModel::requestMapGarden()
{
    if (!m_garden.canConvert<PublicGardenWithUser>())
        return;
    // While the panels load, the request is merely noted and runFullPlants answers it later;
    // several requests in that time lead to one mapGardenReady. In the other two states the answer
    // goes out within this call.
    m_mapWanted = true;
    if (m_panelsState != u"loading"_qs)
        emitMapGarden();
}

void CommunityGardenPopupModel::emitMapGarden()
{
    // Cleared before the signal, so that a request noted by one of its handlers is not wiped out
    // afterwards.
    m_mapWanted = false;
    const PublicGardenWithUser record = m_garden.value<PublicGardenWithUser>();
    // Light plants are made again from the record, so the map never shows a half-upgraded list.
    QList<GardenPlant> plants = m_panelsState == u"loaded"_qs
                                    ? m_fullPlants.plants()
                                    : infrastructure::PublicGardenPlantMapper::fromPublicPlants(record.publicPlants());
    emit mapGardenReady(QVariant::fromValue(mapGarden(record, std::move(plants))));
}

void CommunityGardenPopupModel::openOwnerProfile()
{
    // The id is invalid both before a garden is set and for a record without an id; either way
    // nothing is started.
    if (m_values.value(u"gardenId"_qs).isValid())
        (void)runOwnerProfile(this, m_sources, m_values.value(u"gardenId"_qs).toLongLong());
}

QCoro::Task<> runOwnerProfile(QPointer<CommunityGardenPopupModel> self,
                              std::shared_ptr<const CommunityGardenPopupModel::Sources> sources, qint64 gardenId)
{
    std::optional<QString> userId;
    if (sources->ownerId) {
        try {
            userId = co_await sources->ownerId(gardenId);
        } catch (const std::exception &error) {
            domain::logger.error(u"Failed to get userId by gardenId %1"_qs.arg(gardenId), QString::fromUtf8(error.what()));
        }
    }
    // A closed popup, a failed read and a garden without an owner id all end here without a
    // signal.
    if (self && userId)
        emit self->ownerProfileFound(*userId);
}

} // namespace hortana::presentation
