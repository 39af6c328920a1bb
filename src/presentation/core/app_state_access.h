// How view models reach the app's services and the garden bloc, with a seam a test scene
// fills instead: a service is none without a start-up or when it is not registered.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"
#include "application/core/state_holder.h"
#include "application/garden/garden_state.h"
#include "application/note/note_state.h"
#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant_event.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

namespace hortana::presentation {

template <class T>
[[nodiscard]] std::shared_ptr<T> appService()
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<T>())
        return nullptr;
    return startup->services().get<T>();
}

// Calls `changed` on every new state of the holder while both it and `context` live; a gone
// holder gives no connection.
template <class Holder>
[[nodiscard]] std::function<QMetaObject::Connection(QObject *context, std::function<void()>)>
stateListener(std::weak_ptr<Holder> weak)
{
    return [weak](QObject *context, std::function<void()> changed) {
        const auto holder = weak.lock();
        return holder ? QObject::connect(holder.get(), &application::StateHolder::stateChanged, context,
                                         std::move(changed))
                      : QMetaObject::Connection();
    };
}

// The garden bloc's state, its events and its state changes; a missing bloc shows the
// initial state and takes no event.
struct GardenBlocAccess
{
    std::function<application::GardenState()> state;
    std::function<void(application::GardenEvent)> send;
    // Calls the function on every new state while `context` lives.
    std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onState;
};

[[nodiscard]] GardenBlocAccess appGardenBloc();

// The note bloc's state and its changes; a missing bloc shows the initial state.
struct NoteBlocAccess
{
    std::function<application::NoteState()> state;
    std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onState;
};

[[nodiscard]] NoteBlocAccess appNoteBloc();
// Hands an event to the app's note bloc; nothing happens without one.
[[nodiscard]] std::function<void(application::NoteEvent)> appNoteSender();
// Hands a new note to the app's note bloc and waits for the bloc's outcome of that note: none
// when it was stored, else the bloc's message (also without a bloc).
using NoteAdder = std::function<QCoro::Task<std::optional<QString>>(application::AddNoteRequested)>;
[[nodiscard]] NoteAdder appNoteAdder();
// The id of the cloud session's signed-in user; empty without one.
[[nodiscard]] std::function<QString()> appSessionUserId();

// A garden plant's events as the local store holds them (the newest 20, no cloud read);
// none when they cannot be read or there is no store.
using LocalPlantEvents = std::function<QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>>(qint64 gardenPlantId)>;
[[nodiscard]] LocalPlantEvents appLocalPlantEvents();

// The app's texts in its current language (the key without one), its language code, and
// its snack bar queue, as view models reach them.
[[nodiscard]] domain::TextLookup appTexts();
// The app's texts in the language shown now, for work on another thread: a copy of them,
// which a change of language meanwhile leaves as it is.
[[nodiscard]] domain::TextLookup appTextsAsNow();
[[nodiscard]] std::function<QString()> appLocaleName();
[[nodiscard]] std::function<void(app::SnackBar)> appSnackBar();

} // namespace hortana::presentation
