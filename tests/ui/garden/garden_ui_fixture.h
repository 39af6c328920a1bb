// A sample garden, its notes and layers, and a fake app behind the garden pages: a garden
// bloc state that the test sets, the events the page sends, its layers, sync and cache.
#pragma once

#include "application/garden/garden_state.h"
#include "application/note/note_state.h"
#include "domain/core/db_failure.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_layer.h"
#include "presentation/garden/garden_detail_page_state.h"

#include <QCoreApplication>
#include <QObject>

#include <vector>

namespace hortana::test::gardenui {

// Builds a catalogue plant whose Latin name is derived from `name`, so "Apfel" gets "Apfel
// latina".
inline domain::Plant plant(qint64 id, const QString &name, const char *growtype,
                           const QString &careSlots = QString())
{
    domain::PlantArgs args;
    args.growtype = QString::fromLatin1(growtype);
    // Without care slots the argument keeps its default instead of being overwritten with an empty
    // string.
    if (!careSlots.isEmpty())
        args.harvestmonth_other = careSlots;
    return domain::Plant(id, name, name + u" latina"_qs, args);
}

// The garden id is fixed to 12, the id of sampleGarden(), so a plant made here can be added to
// that garden without further changes.
inline domain::GardenPlant gardenPlant(qint64 id, const domain::Plant &catalogue, double diameter = 2.0,
                                       qint64 copies = 1)
{
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 12;
    f.plant = catalogue;
    f.diameter = diameter;
    f.copies = copies;
    return domain::GardenPlant(f);
}

// The plants have ids 1 to 4 and the distinct catalogue ids 101 to 104. Tests swap the first two
// and append ids such as 42 and 99, so keep the order and leave those ids free. The default list
// is built anew on each call, so callers do not share it.
inline domain::Garden sampleGarden(std::optional<domain::GardenType> type = domain::GardenType::forestgarden,
                                   QList<domain::GardenPlant> plants = {
                                       gardenPlant(1, plant(101, u"Apfel"_qs, "B"), 6.0),
                                       gardenPlant(2, plant(102, u"Haselnuss"_qs, "S"), 4.0),
                                       gardenPlant(3, plant(103, u"Thymian"_qs, "PA"), 0.4, 12),
                                       gardenPlant(4, plant(104, u"Brombeere"_qs, "K"), 1.5, 3),
                                   })
{
    domain::Garden::Fields f;
    f.id = 12;
    f.name = u"Obstwiese am Hang"_qs;
    f.gardenType = type;
    f.size = 800;
    f.gardenPlants = std::move(plants);
    return domain::Garden(f);
}

// A zone of about 11 × 11 m near 48° N.
inline domain::GardenLayer zoneLayer()
{
    domain::GardenLayer::Fields f;
    f.id = 3;
    f.gardenId = 12;
    f.type = u"zones"_qs;
    // GeoJSON puts longitude before latitude and repeats the first point to close the ring. The
    // width is 0.00015° × 111.3 km × cos 48° ≈ 11.2 m and the height 0.0001° × 111.2 km ≈ 11.1 m.
    f.geodata = uR"({"type":"Polygon","coordinates":[[[11.0,48.0],[11.00015,48.0],[11.00015,48.0001],[11.0,48.0001],[11.0,48.0]]]})"_qs;
    return domain::GardenLayer(f);
}

// A note of the garden with `photos` photos, a task of the garden and a note of another garden.
inline QList<domain::Note> sampleNotes(qint64 gardenId, int photos)
{
    domain::Note note;
    note.id = u"n1"_qs;
    note.title = u"Erste Ernte"_qs;
    note.note = u"Die Äpfel sind reif."_qs;
    note.gardenId = QString::number(gardenId);
    note.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < photos; ++i) {
        domain::NotePhoto photo;
        photo.id = u"p%1"_qs.arg(i);
        photo.noteId = note.id;
        // The index makes each path distinct and keeps the order checkable: two photos give
        // u1/photo-0.jpg and u1/photo-1.jpg.
        photo.photoPath = u"u1/photo-%1.jpg"_qs.arg(i);
        note.photos.append(photo);
    }
    domain::Note task;
    task.id = u"n2"_qs;
    task.title = u"Kompost umsetzen"_qs;
    task.gardenId = QString::number(gardenId);
    task.createdAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    // The presence of this value, even with default content, is what sets the task apart from a
    // plain note.
    task.task = domain::NoteTask{};
    task.task->createdAt = task.createdAt;
    domain::Note other;
    other.id = u"n3"_qs;
    other.title = u"Anderswo"_qs;
    // The next id is a different garden, 13 for garden 12, so a page that fails to filter by
    // garden shows one note too many.
    other.gardenId = QString::number(gardenId + 1);
    return {note, task, other};
}

// The app behind the detail page, as a test drives it.
class FakeApp final
{
public:
    FakeApp() : gardenNotifier(new QObject), noteNotifier(new QObject) {}
    ~FakeApp()
    {
        delete gardenNotifier;
        delete noteNotifier;
    }

    application::GardenState state{application::GardenInitial{}};
    application::NoteState notes{application::NoteInitial{}};
    QList<application::GardenEvent> sent;
    QList<domain::GardenLayer> layers;
    bool layerReadFails = false;
    bool layerSyncFails = false;
    int layerReads = 0;
    // While this is unset, the sync hands back the garden it was given, which means nothing new
    // was found.
    std::optional<domain::Garden> synced;
    bool syncFails = false;
    int syncs = 0;
    bool planningVisible = true;
    std::optional<QString> mainGardenId;
    std::vector<std::pair<qint64, services::GardenAreaSummary>> summaries;
    QStringList debugLines;
    QStringList errors;
    bool online = true;
    QDateTime now = QDateTime(QDate(2026, 6, 1), QTime(12, 0));

    void setState(application::GardenState next)
    {
        // The state is stored before the notification, because a listener runs during the signal
        // and reads the state back through the backend.
        state = std::move(next);
        // Any signal serves as the bloc's "state changed".
        gardenNotifier->setObjectName(gardenNotifier->objectName() + u'+');
    }
    void setNotes(QList<domain::Note> list)
    {
        application::NotesLoadSuccess loaded;
        loaded.notes = std::move(list);
        notes = loaded;
        noteNotifier->setObjectName(noteNotifier->objectName() + u'+');
    }

    // Wires each request of the page to a field or counter of this object.
    [[nodiscard]] presentation::GardenDetailPageState::Backend backend()
    {
        presentation::GardenDetailPageState::Backend b;
        b.gardenState = [this] { return state; };
        b.sendGarden = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        b.onGardenState = [this](QObject *context, std::function<void()> changed) {
            // The connection is bound to `context`, so it ends when that object is destroyed and
            // no callback reaches a page that is gone.
            return QObject::connect(gardenNotifier, &QObject::objectNameChanged, context, std::move(changed));
        };
        b.noteState = [this] { return notes; };
        b.onNoteState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(noteNotifier, &QObject::objectNameChanged, context, std::move(changed));
        };
        b.readLayers = [this](qint64) -> QCoro::Task<QList<domain::GardenLayer>> {
            // Counted before the failure check, so failed reads are included.
            ++layerReads;
            // The function is a coroutine, so the exception is kept in the task and reaches the
            // page where it awaits the result, not at the call.
            if (layerReadFails)
                throw std::runtime_error("database is locked");
            // A copy: the task's return would otherwise move the fixture's layers away, and a
            // second read (after the cloud sync) would find none.
            co_return QList<domain::GardenLayer>(layers);
        };
        b.syncLayers = [this](qint64) -> QCoro::Task<void> {
            if (layerSyncFails)
                throw std::runtime_error("Host unreachable");
            // This statement makes the function a coroutine. Without it the error above would be
            // thrown straight at the caller, and no task would be returned on success.
            co_return;
        };
        b.syncWithGroups = [this](domain::Garden garden) -> QCoro::Task<domain::Garden> {
            ++syncs;
            if (syncFails)
                throw std::runtime_error("sync failed");
            co_return synced ? *synced : garden;
        };
        b.planningVisible = [this]() -> QCoro::Task<bool> { co_return planningVisible; };
        b.mainGardenId = [this] { return mainGardenId; };
        b.putSummary = [this](qint64 id, services::GardenAreaSummary summary) {
            summaries.emplace_back(id, std::move(summary));
        };
        b.localEvents = [](qint64) -> QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>> {
            // An empty list, not an empty optional: the local events are present, and there are
            // none.
            co_return QList<domain::GardenPlantEvent>{};
        };
        b.now = [this] { return now; };
        b.onOnline = [this](QObject *, std::function<void(bool)> changed) {
            // Reports the connection once, during the subscription itself. No later signal exists,
            // so changing `online` afterwards does not reach a page that has already subscribed.
            changed(online);
            return QMetaObject::Connection();
        };
        // Returns the key itself, so shown texts do not depend on a translation.
        b.text = [](const QString &key, const QVariantMap &) { return key; };
        b.debug = [this](const QString &line) { debugLines.append(line); };
        // Keeps the message and drops the other two arguments, so tests can check only the
        // message.
        b.error = [this](const QString &message, const QString &, const QString &) { errors.append(message); };
        return b;
    }
    void install() { presentation::GardenDetailPageState::install(backend()); }

private:
    QObject *gardenNotifier;
    QObject *noteNotifier;
};

} // namespace hortana::test::gardenui
