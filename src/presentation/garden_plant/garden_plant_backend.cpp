// The garden plant pages' way to the app.
#include "presentation/garden_plant/garden_plant_backend.h"

#include "app/navigation/scheduler.h"
#include "app/navigation/snack_bar_helper.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/core/snack_bars.h"
#include "application/note/note_bloc.h"
#include "domain/core/logger.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "infrastructure/preferences/key_value_store.h"
#include "infrastructure/repositories/garden_plant_event/garden_plant_event_repository_impl.h"

#include <QDebug>
#include <QLoggingCategory>

namespace hortana::presentation {

namespace {

// Connects the garden plant pages to the app through a set of callbacks. An installed backend,
// held once for the whole process, takes precedence; without one, each request assembles a new set
// from the app's services. The callbacks hold the event cubit, the event repository and the
// key-value store weakly, so a page that keeps its backend does not keep these alive, and each
// call first checks that its service still exists.
std::optional<GardenPlantBackend> &installed()
{
    static std::optional<GardenPlantBackend> backend;
    return backend;
}

} // namespace

GardenPlantBackend GardenPlantBackend::current()
{
    // The caller gets a copy, so a later install does not reach backends already handed out.
    if (installed())
        return *installed();
    GardenPlantBackend backend;
    backend.gardens = appGardenBloc();
    const NoteBlocAccess notes = appNoteBloc();
    backend.noteState = notes.state;
    backend.onNoteState = notes.onState;

    const std::weak_ptr<application::GardenPlantEventCubit> cubit = appService<application::GardenPlantEventCubit>();
    backend.eventState = [cubit] {
        const auto c = cubit.lock();
        // Once the cubit is gone, readers see a default state instead of an error.
        return c ? c->state() : application::GardenPlantEventState{};
    };
    backend.onEventState = stateListener(cubit);
    // The capture is read before the first suspension. From then on the coroutine uses its own c
    // and parameters, so the cubit lives until the load ends, even if the backend goes away
    // meanwhile. The event callbacks below work the same way.
    backend.loadEvents = [cubit](qint64 id) -> QCoro::Task<> {
        if (const auto c = cubit.lock())
            co_await c->loadEvents(id);
    };
    // The event is taken by value because a reference could dangle once the coroutine is
    // suspended.
    backend.addEvent = [cubit](domain::GardenPlantEvent event) -> QCoro::Task<> {
        if (const auto c = cubit.lock())
            co_await c->addEvent(std::move(event));
    };
    backend.updateEventDate = [cubit](qint64 id, QDateTime date) -> QCoro::Task<> {
        if (const auto c = cubit.lock())
            co_await c->updateEventDate(id, std::move(date));
    };
    backend.updateEventNote = [cubit](qint64 id, std::optional<QString> note) -> QCoro::Task<> {
        if (const auto c = cubit.lock())
            co_await c->updateEventNote(id, std::move(note));
    };
    backend.removeEvent = [cubit](qint64 id) -> QCoro::Task<> {
        if (const auto c = cubit.lock())
            co_await c->removeEvent(id);
    };
    const std::weak_ptr<domain::GardenPlantEventRepository> events = appService<domain::GardenPlantEventRepository>();
    backend.nextLocalEventId = [events]() -> QCoro::Task<qint64> {
        const auto repository = events.lock();
        // The id comes from the implementation class, hence the cast. It gives null both for a
        // repository that is gone and for another implementation, and either case throws to the
        // awaiting caller.
        auto *impl = dynamic_cast<infrastructure::GardenPlantEventRepositoryImpl *>(repository.get());
        if (!impl)
            throw std::runtime_error("no local event store");
        co_return co_await impl->getNextLocalId();
    };
    backend.requireOnline = [](const QString &key) {
        // An empty key is passed on as an empty text and not looked up as a translation.
        return requireOnlineOrShowSnackbar(key.isEmpty() ? QString() : app::translated(key));
    };
    backend.showEditedSnack = [](const QString &plantName) {
        // Without a snack bar queue the message is dropped.
        if (const auto queue = SnackBars::queue())
            app::SnackBarHelper::showPlantSnackBar(*queue, app::PlantSnackBarAction::edited, plantName);
    };
    backend.now = [] { return QDateTime::currentDateTime(); };
    // Copies of this backend share the scheduler; a newly assembled backend gets its own.
    backend.scheduler = std::make_shared<app::QtScheduler>();
    const std::weak_ptr<infrastructure::KeyValueStore> store = appService<infrastructure::KeyValueStore>();
    backend.storeText = [store](QString key, QString value) -> QCoro::Task<> {
        if (const auto s = store.lock())
            s->setString(key, value);
        // The write itself does not wait for anything; this statement makes the lambda a
        // coroutine, so that it returns a finished task.
        co_return;
    };
    backend.debug = [](const QString &line) { qCDebug(domain::logGardenPlant).noquote() << line; };
    backend.error = [](const QString &message) { domain::logger.error(message); };
    return backend;
}

void GardenPlantBackend::install(std::optional<GardenPlantBackend> backend)
{
    // Passing none removes the installed backend, and the next current() assembles one from the
    // services again.
    installed() = std::move(backend);
}

} // namespace hortana::presentation
