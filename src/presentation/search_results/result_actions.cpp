// Result card actions over the garden bloc and the last-used-garden preference.
#include "presentation/search_results/result_actions.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/router/app_router.h"
#include "app/router/route_table.h"
#include "application/search/search_filter_cubit.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/search_results/express_add.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/shared/shared_singleton.h"
#include "presentation/statistics/garden_handle.h"

#include <QSet>

namespace hortana::presentation {

namespace {

// Carries out what a result card asks for: adding a plant to a garden in one step, listing the
// gardens and opening a garden plant. Everything outside is reached through the functions of a
// replaceable Backend, each tested before its call because it may be empty. An express add reads
// the loaded gardens, chooses one, lets express_add build the record and sends it as an event; it
// returns a message key when refused and an empty text when done. New garden states and a newly
// remembered garden raise m_revision and emit changed().
ResultActions::Backend appResultBackend()
{
    ResultActions::Backend backend;
    backend.gardens = appGardenBloc();
    // Held weakly, because the shared instance sits behind a static pointer and its closures could
    // otherwise keep the store alive until the program ends. Once the store is gone, reads give
    // nothing and writes do nothing.
    const std::weak_ptr<infrastructure::KeyValueStore> store = appService<infrastructure::KeyValueStore>();
    backend.readLastUsedGarden = [store]() -> std::optional<QString> {
        const auto kept = store.lock();
        return kept ? kept->getString(QString::fromLatin1(lastUsedGardenKey)) : std::nullopt;
    };
    backend.writeLastUsedGarden = [store](const QString &gardenId) {
        if (const auto kept = store.lock())
            kept->setString(QString::fromLatin1(lastUsedGardenKey), gardenId);
    };
    backend.now = [] { return QDateTime::currentDateTime(); };
    // This lambda is a coroutine and captures nothing: captures would live in the lambda object,
    // not in the coroutine's frame, and could be gone after the wait. The id is a parameter and is
    // copied into the frame.
    backend.openGardenPlant = [](qint64 gardenPlantId) -> QCoro::Task<std::optional<QString>> {
        app::AppRouter *router = NavigationDestinations::router();
        if (!router)
            co_return std::nullopt;
        const app::AppRouter::Result result = co_await router->push(app::routes::gardenPlantDetail(gardenPlantId));
        // A page closed without a text to report gives nullopt, and openAndReport() then shows no
        // message.
        if (!result || !result->isValid() || result->toString().isEmpty())
            co_return std::nullopt;
        co_return result->toString();
    };
    backend.showShortMessage = [](const QString &text) {
        if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
            queue->show(app::SnackBar{.text = text, .durationMs = 2000, .floating = true});
    };
    backend.showNoGardens = [](std::function<void()> addGarden) {
        const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue();
        if (!queue)
            return;
        queue->show(app::SnackBar{.text = app::translated(u"tNOGARDENS_INFO"_qs),
                                  .durationMs = 0,
                                  .tone = app::SnackBar::Tone::error,
                                  .floating = true,
                                  .actionLabel = app::translated(u"tADDNEWGARDEN"_qs),
                                  .action = std::move(addGarden)});
    };
    const std::weak_ptr<application::SearchFilterCubit> filter = appService<application::SearchFilterCubit>();
    backend.searchedName = [filter] {
        const auto cubit = filter.lock();
        return cubit ? cubit->state().plantname : QString();
    };
    return backend;
}

} // namespace

ResultActions::ResultActions() = default;

ResultActions &ResultActions::instance()
{
    static ResultActions *actions = [] {
        auto *made = new ResultActions();
        // The app's services are looked up here, at the first use of the instance, and not again
        // until the next setBackend().
        made->setBackend(std::nullopt);
        return made;
    }();
    return *actions;
}

ResultActions *ResultActions::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<ResultActions>(engine);
}

void ResultActions::setBackend(std::optional<Backend> backend)
{
    m_backend = backend ? std::move(*backend) : appResultBackend();
    // Has to come after the assignment, since follow() subscribes to the gardens of whatever
    // m_backend holds.
    follow();
    ++m_revision;
    emit changed();
}

void ResultActions::follow()
{
    // Drops the subscription to the previous backend's gardens, whose states would otherwise still
    // be announced.
    disconnect(m_following);
    if (m_backend.gardens.onState)
        m_following = m_backend.gardens.onState(this, [this] {
            // Raised before the signal, so whoever reads the revision in response sees the new
            // number.
            ++m_revision;
            emit changed();
        });
}

QString ResultActions::gardenStatus() const
{
    if (!m_backend.gardens.state)
        return u"none"_qs;
    const application::GardenState state = m_backend.gardens.state();
    if (std::holds_alternative<application::GardenListLoaded>(state))
        return u"loaded"_qs;
    if (std::holds_alternative<application::NewGardenLoading>(state))
        return u"loading"_qs;
    return u"none"_qs;
}

QList<domain::Garden> ResultActions::loadedGardens() const
{
    if (!m_backend.gardens.state)
        return {};
    const application::GardenState state = m_backend.gardens.state();
    const auto *loaded = std::get_if<application::GardenListLoaded>(&state);
    return loaded ? loaded->gardens : QList<domain::Garden>{};
}

QVariantList ResultActions::gardens()
{
    QVariantList rows;
    QSet<qint64> shown;
    // Unless the gardens are loaded this loop runs over an empty list, and the clean-up below then
    // lets go of all handles.
    for (const domain::Garden &garden : loadedGardens()) {
        const qint64 id = garden.id().value_or(0);
        // A reference into the map: a new id starts as a null pointer and is filled in place. A
        // known garden keeps its handle object and only gets new contents, so whoever holds the
        // handle need not fetch it again.
        GardenHandle *&handle = m_handles[id];
        if (!handle)
            handle = new GardenHandle(garden, this);
        else
            handle->setGarden(garden);
        shown.insert(id);
        rows.append(QVariantMap{{u"id"_qs, id},
                                {u"name"_qs, garden.name()},
                                {u"entries"_qs, int(garden.gardenPlants().size())},
                                {u"garden"_qs, QVariant::fromValue<QObject *>(handle)}});
    }
    // Handles of gardens that are gone; a sheet still showing one keeps a valid object
    // until the next event-loop turn.
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->deleteLater();
        // erase() returns the following entry, so the iterator is advanced only for entries that
        // stay. With handles 1, 2, 3 and gardens 1 and 3 on show, only 2 is removed.
        it = m_handles.erase(it);
    }
    return rows;
}

QString ResultActions::expressAdd(const QVariant &plantValue)
{
    const std::optional<domain::Plant> plant = plantFromVariant(plantValue);
    if (!plant)
        return u"tEXPRESS_ADD_NO_LAYER"_qs;
    // Gardens that are still loading are answered like having none: the message is shown and its
    // key returned.
    if (gardenStatus() != u"loaded") {
        refuseWithoutGardens(plantValue);
        return u"tNOGARDENS_INFO"_qs;
    }
    // With the fallback to the first garden, nothing comes back only when the loaded list is
    // empty.
    const std::optional<domain::Garden> garden = lastUsedGarden(express_add::WhenUnknown::firstGarden);
    if (!garden) {
        refuseWithoutGardens(plantValue);
        return u"tNOGARDENS_INFO"_qs;
    }
    const qint64 gardenId = garden->id().value_or(0);
    const QDateTime now = m_backend.now ? m_backend.now() : QDateTime::currentDateTime();
    auto built = express_add::fromSwipe(gardenId, *plant, now);
    if (!built)
        return built.error().messageKey;
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::AddGardenPlantEvent{*built});
    // Reached only once a record was built, so a refused plant leaves the remembered garden as it
    // was.
    rememberGarden(gardenId);
    return {};
}

std::optional<domain::Garden> ResultActions::lastUsedGarden(express_add::WhenUnknown whenUnknown) const
{
    const std::optional<QString> stored =
        m_backend.readLastUsedGarden ? m_backend.readLastUsedGarden() : std::nullopt;
    return express_add::lastUsedGarden(loadedGardens(), stored, whenUnknown);
}

void ResultActions::refuseWithoutGardens(const QVariant &plant)
{
    if (!m_backend.showNoGardens)
        return;
    // The action may be triggered long after this call, so it holds the object weakly and the
    // plant as its own copy.
    const QPointer<ResultActions> self(this);
    m_backend.showNoGardens([self, plant] {
        if (self)
            emit self->addToGardenRequested(plant);
    });
}

QVariantMap ResultActions::sheetLastUsedGarden() const
{
    // No fallback here: if the stored garden is missing or no longer loaded, the sheet gets an
    // empty map.
    const std::optional<domain::Garden> garden = lastUsedGarden(express_add::WhenUnknown::none);
    if (!garden)
        return {};
    return {{u"id"_qs, garden->id().value_or(0)}, {u"name"_qs, garden->name()}};
}

QString ResultActions::sheetExpressAdd(const QVariant &plantValue)
{
    const std::optional<domain::Plant> plant = plantFromVariant(plantValue);
    if (!plant)
        return u"tEXPRESS_ADD_NO_LAYER"_qs;
    // Unlike expressAdd(), a missing garden is only reported through the returned key, without the
    // snack bar. Nothing is remembered afterwards either, as the garden found here is by
    // definition the stored one.
    const std::optional<domain::Garden> garden = lastUsedGarden(express_add::WhenUnknown::none);
    if (!garden)
        return u"tNOGARDENS_INFO"_qs;
    const QDateTime now = m_backend.now ? m_backend.now() : QDateTime::currentDateTime();
    auto built = express_add::fromSheet(garden->id().value_or(0), *plant, now);
    if (!built)
        return built.error().messageKey;
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::AddGardenPlantEvent{*built});
    return {};
}

void ResultActions::rememberGarden(qint64 gardenId)
{
    // Written as decimal text, the form express_add::lastUsedGarden() compares with.
    if (m_backend.writeLastUsedGarden)
        m_backend.writeLastUsedGarden(QString::number(gardenId));
    // The preference is not part of the garden state, so a change to it has to be announced here
    // for sheetLastUsedGarden() to be read again.
    ++m_revision;
    emit changed();
}

QCoro::Task<> openAndReport(QPointer<ResultActions> self, qint64 gardenPlantId)
{
    if (!self || !self->m_backend.openGardenPlant)
        co_return;
    // A copy kept in the coroutine's frame: setBackend() may replace m_backend, or the object may
    // go, while the opened page is still being waited for.
    const auto open = self->m_backend.openGardenPlant;
    const std::optional<QString> text = co_await open(gardenPlantId);
    // The object is tested again after the wait; the message then goes through the backend set at
    // that moment, which may not be the one that opened the page.
    if (!self || !text)
        co_return;
    if (self->m_backend.showShortMessage)
        self->m_backend.showShortMessage(*text);
}

void ResultActions::openGardenPlant(qint64 gardenPlantId)
{
    // The returned task is let go: a QCoro task starts at once and runs to its end without its
    // handle.
    openAndReport(QPointer<ResultActions>(this), gardenPlantId);
}

QString ResultActions::searchedName() const
{
    return m_backend.searchedName ? m_backend.searchedName() : QString();
}

} // namespace hortana::presentation
