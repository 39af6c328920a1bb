// The plant search of the planting mode.
#include "presentation/planting/search_plant_popup_state.h"

#include "domain/core/logger.h"
#include "domain/repositories/plant_repository.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/planting/planting_mode_state.h"
#include "services/garden/same_garden_plant.h"

namespace hortana::presentation {

using domain::GardenPlant;
using domain::Plant;

namespace {

// Runs the catalogue search and collects the garden plants reported as added while the popup
// lives. Each search takes a new generation number, and runSearch publishes its answer only if
// that number is still the latest. Garden states arrive through the bloc subscription and either
// add to the collected plants or count a failed add. Both count against the number sent, and
// reportTo finally passes the collected plants to the planting mode.
std::optional<SearchPlantPopupState::Backend> &installedBackend()
{
    static std::optional<SearchPlantPopupState::Backend> backend;
    return backend;
}

SearchPlantPopupState::Backend appBackend()
{
    SearchPlantPopupState::Backend backend;
    // Held weakly so the stored search function does not extend the repository's life; once it is
    // gone, a search yields no result.
    const std::weak_ptr<domain::PlantRepository> plants = appService<domain::PlantRepository>();
    backend.search = [plants](QString query) -> QCoro::Task<std::optional<QList<Plant>>> {
        const auto repository = plants.lock();
        if (!repository)
            co_return std::nullopt;
        // co_await stays out of conditional expressions: g++ 12 miscompiles it there.
        QCoro::Task<domain::Result<QList<Plant>>> searching =
            query.isEmpty() ? repository->getAll() : repository->getByName(query);
        domain::Result<QList<Plant>> found = co_await std::move(searching);
        if (!found) {
            domain::logger.error(u"Plant search failed: "_qs + query);
            co_return std::nullopt;
        }
        co_return *found;
    };
    backend.gardens = appGardenBloc();
    return backend;
}

} // namespace

// The backend is copied here, so a later install affects only popups built after it. The empty
// search at the end loads the whole catalogue at once.
SearchPlantPopupState::SearchPlantPopupState(QObject *parent)
    : QObject(parent)
    , m_backend(installedBackend() ? *installedBackend() : appBackend())
{
    if (m_backend.gardens.onState)
        m_backend.gardens.onState(this, [this] { onGardenState(); });
    search(QString());
}

void SearchPlantPopupState::install(std::optional<Backend> backend)
{
    installedBackend() = std::move(backend);
}

QVariantList SearchPlantPopupState::plants() const
{
    QVariantList list;
    for (const Plant &plant : m_plants) {
        list.append(QVariantMap{{u"name"_qs, plant.name_common()},
                                {u"latin"_qs, plant.name_latin()},
                                {u"plantMap"_qs, jsonToVariantMap(plant.toMap())}});
    }
    return list;
}

QCoro::Task<void> runSearch(QPointer<SearchPlantPopupState> self, int generation, QString query)
{
    // Copied into the coroutine because the popup, and its m_backend with it, may be destroyed
    // during the await. For the same reason self is tested again before its generation is read.
    const auto lookup = self->m_backend.search;
    std::optional<QList<Plant>> found;
    if (lookup)
        found = co_await lookup(query);
    // A slower answer to an older text never replaces the newer one.
    if (!self || generation != self->m_generation)
        co_return;
    self->m_loading = false;
    // An empty match counts as failed, just like a lookup error or a missing lookup.
    self->m_failed = !found || found->isEmpty();
    self->m_plants = found.value_or(QList<Plant>());
    emit self->resultsChanged();
}

void SearchPlantPopupState::search(const QString &text)
{
    // Raised before the lookup starts, which makes earlier answers stale: the constructor's search
    // is 1, the first typed text 2. The old results stay in m_plants until the new answer arrives.
    const int generation = ++m_generation;
    m_loading = true;
    m_failed = false;
    emit resultsChanged();
    runSearch(this, generation, text.trimmed());
}

void SearchPlantPopupState::onGardenState()
{
    if (!m_backend.gardens.state)
        return;
    const application::GardenState state = m_backend.gardens.state();
    // A failure counts only while a sent plant is unanswered. With 3 sent, 1 added and 1 failed, 1
    // is still waiting.
    if (std::holds_alternative<application::GardenFailure>(state) && waitingCount() > 0) {
        ++m_failedAdds;
        emit addedChanged();
        return;
    }
    const auto *added = std::get_if<application::GardenPlantAddedSuccessfully>(&state);
    if (!added)
        return;
    const GardenPlant &plant = added->gardenPlant;
    // A plant reported again in the same garden is not added twice, so addedCount does not rise
    // for it.
    const bool present = std::any_of(m_added.begin(), m_added.end(), [&plant](const GardenPlant &held) {
        return held.gardenId() == plant.gardenId() && services::SameGardenPlant::isSame(held, plant);
    });
    if (present)
        return;
    m_added.append(plant);
    emit addedChanged();
}

void SearchPlantPopupState::expectAdded()
{
    // Must run before the bloc can report a failure for this plant, since a failure with nothing
    // waiting is not counted.
    ++m_sent;
    emit addedChanged();
}

void SearchPlantPopupState::reportTo(PlantingModeState *planting) const
{
    // The list is kept, so a second call hands over the same plants again; a null target does
    // nothing.
    if (planting)
        planting->addPlants(m_added);
}

} // namespace hortana::presentation
