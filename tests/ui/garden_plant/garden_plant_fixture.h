// Garden plants of a sample garden and a fake app behind the garden plant pages: the
// garden and note states a test sets, the events the pages send, an event cubit over a
// store that can be made to fail, a fixed clock and a fake timer clock.
#pragma once

#include "application/garden/garden_plant_group_cubit.h"
#include "application/garden/garden_state.h"
#include "application/note/note_state.h"
#include "domain/core/db_failure.h"
#include "domain/garden/garden.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "presentation/garden_plant/garden_plant_backend.h"
#include "presentation/pruning/pruned_this_season_loader.h"
#include "support/fake_scheduler.h"

#include <QObject>

#include <algorithm>

#include <memory>

namespace hortana::test::gardenplantui {

// A catalogue plant with its sizes, growth rate and month lists filled in, so the page sections
// that compute from them have input. Tests about missing values or another growtype build their
// own PlantArgs instead.
inline domain::Plant tree(qint64 id = 101, const QString &name = u"Apfel"_qs)
{
    domain::PlantArgs args;
    args.growtype = u"B"_qs;
    args.category = u"B"_qs;
    args.age_max = 80;
    args.width = domain::Number(6.0);
    args.height = domain::Number(8.0);
    args.growrate = 3;
    args.blossom_months = u"2,3"_qs;
    args.harvestmonth_fruit = u"7,8"_qs;
    args.harvestmonth_other = u"0,9"_qs;
    args.kwh_per_rm = 1900;
    return domain::Plant(id, name, u"Malus domestica"_qs, args);
}

// Puts a catalogue plant into the sample garden. Passing std::nullopt for diameter or germYear
// gives a plant nobody measured or dated, which the header chip test relies on.
inline domain::GardenPlant gardenPlant(qint64 id, const domain::Plant &catalogue, std::optional<double> diameter = 4.0,
                                       qint64 copies = 1, std::optional<qint64> germYear = 2016)
{
    domain::GardenPlant::Fields f;
    f.id = id;
    // Has to stay equal to the id set in garden(). The delete test also expects this 12 as the
    // gardenId argument of the route it ends on.
    f.gardenId = 12;
    f.plant = catalogue;
    f.diameter = diameter;
    f.copies = copies;
    f.germYear = germYear;
    f.layer = domain::PlantLayer::B;
    return domain::GardenPlant(f);
}

inline domain::Garden garden(QList<domain::GardenPlant> plants)
{
    domain::Garden::Fields f;
    f.id = 12;
    f.name = u"Obstwiese am Hang"_qs;
    f.size = 800;
    f.gardenPlants = std::move(plants);
    return domain::Garden(f);
}

// An event store in memory whose writes fail on demand.
class MemoryEventRepository final : public domain::GardenPlantEventRepository
{
public:
    // Kept in insertion order and open to the tests, which fill it before a page loads and read it
    // back afterwards.
    QList<domain::GardenPlantEvent> events;
    // Makes addEvent return a failure before it touches the list.
    bool failWrites = false;
    qint64 nextCloudId = 500;

    // Filters by garden plant id alone and ignores the other three arguments, so the rows come
    // back in insertion order and not by date.
    QCoro::Task<domain::Result<QList<domain::GardenPlantEvent>>> getEventsForPlant(qint64 id, int, int, bool) override
    {
        QList<domain::GardenPlantEvent> mine;
        for (const auto &e : events)
            if (e.gardenplantId() == id)
                mine.append(e);
        co_return mine;
    }
    // Stores the event under the id it arrives with and hands the same event back; no new id is
    // given.
    QCoro::Task<domain::Result<domain::GardenPlantEvent>> addEvent(domain::GardenPlantEvent event) override
    {
        if (failWrites)
            co_return std::unexpected(domain::DBFailure::unexpectedWithMessage(u"disk full"_qs));
        events.append(event);
        co_return event;
    }
    // Succeeds for an unknown id too, leaving the list as it was.
    QCoro::Task<domain::UnitResult> removeEvent(qint64 id) override
    {
        events.removeIf([id](const auto &e) { return e.id() == id; });
        co_return domain::UnitResult{};
    }
    QCoro::Task<domain::Result<domain::GardenPlantEvent>> updateEventDate(qint64 id, QDateTime date) override
    {
        for (auto &e : events)
            if (e.id() == id) {
                // Rebuilds the event with the new date and assigns it in place, so its id, type,
                // note and position in the list survive.
                e = domain::GardenPlantEvent(e.id(), e.gardenplantId(), e.type(), date, e.note());
                co_return e;
            }
        co_return std::unexpected(domain::DBFailure::unexpectedWithMessage(u"no such event"_qs));
    }
    QCoro::Task<domain::Result<domain::GardenPlantEvent>> updateEventNote(qint64 id, std::optional<QString> note) override
    {
        for (auto &e : events)
            if (e.id() == id) {
                // The note is taken as given: an empty string is stored as an empty note, which
                // differs from std::nullopt.
                e = domain::GardenPlantEvent(e.id(), e.gardenplantId(), e.type(), e.eventDate(), note);
                co_return e;
            }
        co_return std::unexpected(domain::DBFailure::unexpectedWithMessage(u"no such event"_qs));
    }
    QCoro::Task<qint64> getNextLocalId() override
    {
        // Starting at 0 keeps positive ids out of the result: ids 7 and 8 give -1, and once -1 is
        // stored the next is -2.
        qint64 lowest = 0;
        for (const auto &e : events)
            lowest = std::min(lowest, e.id());
        co_return lowest - 1;
    }
};

// Holds everything the installed backends point back to. Their lambdas capture this object or its
// cubit, so it must outlive each page that uses them.
class FakeApp final
{
public:
    FakeApp()
        : gardenNotifier(std::make_unique<QObject>()), noteNotifier(std::make_unique<QObject>()),
          cubit(std::make_unique<application::GardenPlantEventCubit>(&repository)),
          scheduler(std::make_shared<test::FakeScheduler>())
    {
    }

    // The lambdas keep the address of this object, so a copy would share none of the installed
    // wiring.
    FakeApp(const FakeApp &) = delete;
    FakeApp &operator=(const FakeApp &) = delete;
    // The pruned-this-season reads would reach a store that is gone.
    ~FakeApp() { presentation::PrunedThisSeasonBackend::install(std::nullopt); }

    application::GardenState state{application::GardenInitial{}};
    application::NoteState notes{application::NoteInitial{}};
    QList<application::GardenEvent> sent;
    QStringList errors;
    QStringList debugLines;
    QStringList stored;
    // The next temporary event id, counting down from -1. The page's backend draws from here and
    // not from the repository's getNextLocalId.
    qint64 nextLocalId = -1;
    QDateTime now = QDateTime(QDate(2026, 6, 1), QTime(12, 0));
    std::unique_ptr<QObject> gardenNotifier;
    std::unique_ptr<QObject> noteNotifier;
    // Declared before the cubit, which is given its address: the repository is then built first
    // and destroyed last.
    MemoryEventRepository repository;
    std::unique_ptr<application::GardenPlantEventCubit> cubit;
    std::shared_ptr<test::FakeScheduler> scheduler;

    // Swaps the garden state and tells the listeners, which run within this call on the same
    // thread.
    void setState(application::GardenState next)
    {
        state = std::move(next);
        // QObject emits objectNameChanged only when the name differs, so one more plus sign makes
        // each call a real change. The state is assigned first because listeners read it back at
        // once.
        gardenNotifier->setObjectName(gardenNotifier->objectName() + u'+');
    }
    // Replaces the whole note list, so a test that wants to keep earlier notes must pass them
    // again.
    void setNotes(QList<domain::Note> list)
    {
        application::NotesLoadSuccess loaded;
        loaded.notes = std::move(list);
        notes = loaded;
        noteNotifier->setObjectName(noteNotifier->objectName() + u'+');
    }

    [[nodiscard]] presentation::GardenPlantBackend backend()
    {
        presentation::GardenPlantBackend b;
        b.gardens.state = [this] { return state; };
        b.gardens.send = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        // The context object ties the connection to its receiver: Qt drops it when the context is
        // destroyed. The signal's name argument is left out, which Qt allows for a callback taking
        // fewer arguments.
        b.gardens.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(gardenNotifier.get(), &QObject::objectNameChanged, context, std::move(changed));
        };
        b.noteState = [this] { return notes; };
        b.onNoteState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(noteNotifier.get(), &QObject::objectNameChanged, context, std::move(changed));
        };
        // The lambdas below keep this raw pointer, so the cubit must not be replaced once a
        // backend was made.
        auto *c = cubit.get();
        b.eventState = [c] { return c->state(); };
        b.onEventState = [c](QObject *context, std::function<void()> changed) {
            return QObject::connect(c, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        // The awaited result is dropped here and in the calls below; callers learn of a failure
        // through the cubit's state.
        b.loadEvents = [c](qint64 id) -> QCoro::Task<> { co_await c->loadEvents(id); };
        b.addEvent = [c](domain::GardenPlantEvent e) -> QCoro::Task<> { co_await c->addEvent(std::move(e)); };
        b.updateEventDate = [c](qint64 id, QDateTime d) -> QCoro::Task<> { co_await c->updateEventDate(id, d); };
        b.updateEventNote = [c](qint64 id, std::optional<QString> n) -> QCoro::Task<> {
            co_await c->updateEventNote(id, n);
        };
        b.removeEvent = [c](qint64 id) -> QCoro::Task<> { co_await c->removeEvent(id); };
        // Post-decrement hands out -1 first, then -2, so temporary ids never repeat within one
        // fake app.
        b.nextLocalEventId = [this]() -> QCoro::Task<qint64> { co_return nextLocalId--; };
        b.now = [this] { return now; };
        b.scheduler = scheduler;
        // Keeps each write as one key=value line, in the order of the calls.
        b.storeText = [this](QString key, QString value) -> QCoro::Task<> {
            stored.append(key + u'=' + value);
            co_return;
        };
        b.debug = [this](const QString &line) { debugLines.append(line); };
        b.error = [this](const QString &message) { errors.append(message); };
        return b;
    }
    // The page's backend, and the pruned-this-season reads over the same store and clock.
    void install()
    {
        presentation::GardenPlantBackend::install(backend());
        presentation::PrunedThisSeasonBackend pruned;
        pruned.events = [this] {
            // The repository is a member, so the shared pointer gets a deleter that does nothing.
            // It doesn't keep the store alive, which is why the destructor uninstalls this
            // backend.
            return std::shared_ptr<domain::GardenPlantEventRepository>(&repository, [](auto *) {});
        };
        pruned.now = [this] { return now; };
        presentation::PrunedThisSeasonBackend::install(std::move(pruned));
    }
};

} // namespace hortana::test::gardenplantui
