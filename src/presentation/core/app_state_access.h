// How view models reach the app's services and the garden bloc, with a seam a test scene
// fills instead: a service is none without a start-up or when it is not registered.
#pragma once

#include "app/startup/app_startup.h"
#include "application/garden/garden_state.h"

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

} // namespace hortana::presentation
