// The app intents and the active garden.
#include "application/intents/app_intents.h"

#include "domain/intents/app_intent_names.h"

#include <QCoroSignal>

#include <algorithm>
#include <chrono>

namespace hortana::application {

namespace names = domain::app_intent_names;
using domain::AppIntentResult;
using domain::GardenPlant;

namespace {

// Opens pages and changes the plants of the garden on screen on behalf of app intents. The plant
// intents take the garden shown by the held bloc, queue one event per plant on that bloc and wait
// for it to fall idle before they answer. Adding writes a marker into the plant's extra JSON, and
// removing picks out plants by that same marker, so both sides must agree on its key and its type.
const QString noActiveGarden = QStringLiteral("No active garden.");

bool isDemoPlant(const GardenPlant &plant)
{
    const auto &info = plant.fields().moreInfo;
    if (!info || !info->is_object())
        return false;
    // Only the JSON boolean true counts as the mark. The type test has to come before get<bool>(),
    // which throws on a value of another type.
    const auto found = info->find(names::DemoPlantMarker.toStdString());
    return found != info->end() && found->is_boolean() && found->get<bool>();
}

GardenPlant demoPlant(qint64 gardenId, const domain::Plant &plant)
{
    // When no planned plant can be made, a plain one built from the same catalogue plant takes its
    // place, so each picked index still yields a plant.
    domain::Result<GardenPlant> planned = GardenPlant::fromPlant(gardenId, plant);
    GardenPlant base = planned ? *planned : GardenPlant(gardenId, plant);
    // Existing extra info is kept and the marker joins it. Info that is missing or not an object
    // is replaced by an empty object, because writing by key into an array or a text would throw.
    nlohmann::ordered_json info = base.fields().moreInfo && base.fields().moreInfo->is_object()
        ? *base.fields().moreInfo
        : nlohmann::ordered_json::object();
    info[names::DemoPlantMarker.toStdString()] = true;
    GardenPlant::Changes change;
    change.moreInfo = std::optional<nlohmann::ordered_json>(std::move(info));
    return base.copyWith(change);
}

} // namespace

std::optional<domain::Garden> shownGarden(const GardenState &state)
{
    if (const auto *single = std::get_if<GardenLoaded>(&state))
        return single->garden;
    if (const auto *list = std::get_if<GardenListLoaded>(&state))
        return list->selectedGarden;
    return std::nullopt;
}

std::optional<domain::Garden> ActiveGardenBlocHolder::activeGarden() const
{
    // The holder does not own the bloc. Its QPointer turns null when the bloc is destroyed, and
    // then there is no active garden.
    return m_bloc ? shownGarden(m_bloc->state()) : std::nullopt;
}

QCoro::Task<> untilIdle(GardenBloc *bloc)
{
    QPointer<GardenBloc> guard(bloc);
    // Each wait ends with the idle signal or after ten seconds, and then the bloc is asked again.
    // A missed signal therefore only delays the answer, while a bloc that stays busy is waited for
    // without an overall limit. The guard ends the loop if the bloc is destroyed meanwhile.
    while (guard && guard->isBusy())
        co_await qCoro(guard.data(), &StateHolder::idle, std::chrono::seconds(10));
}

QCoro::Task<AppIntentResult> RouteIntent::invoke(QVariantMap)
{
    // Without a callback nothing opens, yet the answer is still ok.
    if (m_open)
        m_open();
    co_return AppIntentResult::ok();
}

std::shared_ptr<domain::AppIntent> openProfileIntent(std::function<void()> pushProfile)
{
    return std::make_shared<RouteIntent>(names::OpenProfile, std::move(pushProfile));
}

std::shared_ptr<domain::AppIntent> showAchievementsIntent(std::function<void()> pushAchievements)
{
    return std::make_shared<RouteIntent>(names::ShowAchievements, std::move(pushAchievements));
}

QString AddDemoPlantsIntent::name() const
{
    return names::AddDemoPlants;
}

QList<qsizetype> AddDemoPlantsIntent::pickIndexes(qsizetype size, int count)
{
    QList<qsizetype> indexes;
    if (size <= 0 || count <= 0)
        return indexes;
    // For 100 plants and a count of 3 the step is 100 / 4 = 25, giving 25, 50 and 75. For 2 plants
    // and a count of 3 the division gives 0, the clamp raises it to 1, and the modulo wraps the
    // picks to 1, 0, 1, so an index can repeat in a small catalogue.
    const qsizetype step = std::clamp<qsizetype>(size / (count + 1), 1, 9999);
    for (int i = 1; i <= count; ++i)
        indexes.append((step * i) % size);
    return indexes;
}

QCoro::Task<AppIntentResult> AddDemoPlantsIntent::invoke(QVariantMap args)
{
    bool given = false;
    // A missing count and one that is not a number both fall back to 3. A given 0 or negative
    // count is kept, picks nothing and ends in ok with a count of 0.
    int count = args.value(QStringLiteral("count")).toInt(&given);
    if (!given)
        count = 3;
    const std::optional<domain::Garden> garden = m_holder ? m_holder->activeGarden() : std::nullopt;
    if (!garden || !garden->id())
        co_return AppIntentResult::failure(noActiveGarden);
    const qint64 gardenId = *garden->id();
    QList<domain::Plant> plants;
    if (m_allPlants) {
        try {
            domain::Result<QList<domain::Plant>> all = co_await m_allPlants();
            if (all)
                plants = *all;
        } catch (const std::exception &) {
            // A failed read counts as an empty catalogue.
        }
    }
    if (plants.isEmpty())
        co_return AppIntentResult::failure(QStringLiteral("Plant database empty."));
    // The bloc is fetched only now because it may have gone while the catalogue was read. The
    // garden id was taken before that wait, so the plants go to the garden shown when the intent
    // began.
    GardenBloc *bloc = m_holder->bloc();
    if (!bloc)
        co_return AppIntentResult::failure(noActiveGarden);
    int added = 0;
    for (const qsizetype index : pickIndexes(plants.size(), count)) {
        bloc->add(AddGardenPlantEvent{demoPlant(gardenId, plants.at(index))});
        ++added;
    }
    co_await untilIdle(bloc);
    QVariantMap data;
    // This counts the events queued, not the plants the bloc managed to store.
    data.insert(QStringLiteral("count"), added);
    co_return AppIntentResult::ok(data);
}

QString RemoveDemoPlantsIntent::name() const
{
    return names::RemoveDemoPlants;
}

QCoro::Task<AppIntentResult> RemoveDemoPlantsIntent::invoke(QVariantMap)
{
    const std::optional<domain::Garden> garden = m_holder ? m_holder->activeGarden() : std::nullopt;
    GardenBloc *bloc = m_holder ? m_holder->bloc() : nullptr;
    if (!garden || !bloc)
        co_return AppIntentResult::failure(noActiveGarden);
    int removed = 0;
    for (const GardenPlant &plant : garden->gardenPlants()) {
        // The remove event names a plant by its id, so one without an id is passed over.
        if (!plant.id() || !isDemoPlant(plant))
            continue;
        bloc->add(RemoveGardenPlantEvent{*plant.id()});
        ++removed;
    }
    co_await untilIdle(bloc);
    QVariantMap data;
    data.insert(QStringLiteral("removed"), removed);
    co_return AppIntentResult::ok(data);
}

void registerAppIntents(domain::AppIntentRegistry &registry, ActiveGardenBlocHolder *holder,
                        AddDemoPlantsIntent::AllPlants allPlants, std::function<void()> pushProfile,
                        std::function<void()> pushAchievements)
{
    // Both plant intents keep the bare holder pointer, so the holder must outlive the registered
    // intents.
    registry.registerAll({openProfileIntent(std::move(pushProfile)), showAchievementsIntent(std::move(pushAchievements)),
                          std::make_shared<AddDemoPlantsIntent>(holder, std::move(allPlants)),
                          std::make_shared<RemoveDemoPlantsIntent>(holder)});
}

} // namespace hortana::application
