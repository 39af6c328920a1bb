// Created gardens for the celebration.
#include "presentation/garden_editor/first_garden_celebrations.h"

#include "app/navigation/global_limit_listener.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Ties garden creation to the celebration: each object connects the listener's gardenCreated to
// celebrate once, in its constructor. An installed listener wins over the app's, so install has to
// run before construction; existing objects keep their connection.
QPointer<app::GlobalLimitListener> &installedListener()
{
    static QPointer<app::GlobalLimitListener> listener;
    return listener;
}

} // namespace

FirstGardenCelebrations::FirstGardenCelebrations(QObject *parent)
    : QObject(parent)
{
    app::GlobalLimitListener *listener = installedListener();
    // Keeps the app's listener alive until the connection is made.
    std::shared_ptr<app::GlobalLimitListener> appListener;
    if (!listener) {
        appListener = appService<app::GlobalLimitListener>();
        listener = appListener.get();
    }
    if (listener)
        connect(listener, &app::GlobalLimitListener::gardenCreated, this, &FirstGardenCelebrations::celebrate);
}

void FirstGardenCelebrations::install(app::GlobalLimitListener *listener)
{
    installedListener() = listener;
}

} // namespace hortana::presentation
