// The garden bloc the app intents act on: the window points it at its own.
#pragma once

#include "application/garden/garden_bloc.h"

#include <QPointer>

#include <optional>

namespace hortana::application {

// The garden a garden state shows: the one garden, or the list's selected one; none for
// any other state.
[[nodiscard]] std::optional<domain::Garden> shownGarden(const GardenState &state);

class ActiveGardenBlocHolder final
{
public:
    void setBloc(GardenBloc *bloc) { m_bloc = bloc; }
    [[nodiscard]] GardenBloc *bloc() const { return m_bloc.data(); }

    // The garden shown as one garden, or the list's selected one.
    [[nodiscard]] std::optional<domain::Garden> activeGarden() const;

private:
    QPointer<GardenBloc> m_bloc;
};

} // namespace hortana::application
