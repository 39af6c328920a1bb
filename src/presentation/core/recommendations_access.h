// How view models reach the plants recommended for a garden (the observer bloc's
// recommendations over the app's search filter), with a seam a scene fills instead.
#pragma once

#include "application/search/observer_bloc.h"
#include "domain/garden/garden.h"

#include <QObject>

#include <functional>
#include <optional>

namespace hortana::presentation {

struct RecommendationsAccess
{
    std::function<application::ObserverState()> state;
    // Writes a given garden's pH, soil, stone and lime and frost zone into the search
    // filter (which stays so for the search page), then asks for its recommendations;
    // without a garden, every browsable plant.
    std::function<void(const std::optional<domain::Garden> &garden)> request;
    std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onState;
};

// The app's; without the bloc the state stays initial and a request does nothing.
[[nodiscard]] RecommendationsAccess appRecommendations();

} // namespace hortana::presentation
