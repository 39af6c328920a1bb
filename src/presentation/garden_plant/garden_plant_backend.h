// What the garden plant pages reach of the app: the garden and note blocs, the garden
// plant event cubit with its local ids and store, the clock, the timer clock, the
// preferences and the logs; a test scene installs its own.
#pragma once

#include "application/garden/garden_plant_group_cubit.h"
#include "application/note/note_state.h"
#include "presentation/core/app_state_access.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

struct GardenPlantBackend
{
    GardenBlocAccess gardens;
    std::function<application::NoteState()> noteState;
    std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onNoteState;

    // The app's one event cubit; its operations end with the store's outcome in its state.
    std::function<application::GardenPlantEventState()> eventState;
    std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onEventState;
    std::function<QCoro::Task<>(qint64 gardenPlantId)> loadEvents;
    std::function<QCoro::Task<>(domain::GardenPlantEvent event)> addEvent;
    std::function<QCoro::Task<>(qint64 eventId, QDateTime date)> updateEventDate;
    std::function<QCoro::Task<>(qint64 eventId, std::optional<QString> note)> updateEventNote;
    std::function<QCoro::Task<>(qint64 eventId)> removeEvent;
    // A temporary negative id for a new event.
    std::function<QCoro::Task<qint64>()> nextLocalEventId;

    // True online; offline it shows the message (the translated key; "tNO_INTERNET" when
    // empty) and gives false.
    std::function<bool(const QString &messageKey)> requireOnline;
    // The plant snack bar of an edited plant.
    std::function<void(const QString &plantName)> showEditedSnack;

    std::function<QDateTime()> now;
    std::shared_ptr<app::Scheduler> scheduler;
    // Stores a preference text and ends when it is stored.
    std::function<QCoro::Task<>(QString key, QString value)> storeText;
    std::function<void(const QString &line)> debug;
    std::function<void(const QString &message)> error;

    // The installed backend, else the app's.
    [[nodiscard]] static GardenPlantBackend current();
    static void install(std::optional<GardenPlantBackend> backend);
};

} // namespace hortana::presentation
