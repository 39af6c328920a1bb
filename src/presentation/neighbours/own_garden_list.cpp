// The user's gardens for the overview stand-in.
#include "presentation/neighbours/own_garden_list.h"

#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Mirrors the garden bloc's state as a plain list for QML. The backend is chosen at construction,
// so install affects only objects created afterwards. The constructor subscribes where the backend
// allows it and then reads the current state itself; each notification rebuilds the whole list
// through refresh. load only sends an event and changes nothing here directly.
std::optional<OwnGardenList::Backend> &installedGardenListBackend()
{
    static std::optional<OwnGardenList::Backend> backend;
    return backend;
}

} // namespace

OwnGardenList::OwnGardenList(QObject *parent)
    : QObject(parent), m_backend(installedGardenListBackend() ? *installedGardenListBackend() : appGardenBloc())
{
    if (m_backend.onState)
        m_connection = m_backend.onState(this, [this] { refresh(); });
    refresh();
}

void OwnGardenList::install(std::optional<Backend> backend)
{
    installedGardenListBackend() = std::move(backend);
}

void OwnGardenList::load()
{
    if (m_backend.send)
        m_backend.send(application::LoadGardensEvent{});
}

void OwnGardenList::refresh()
{
    const application::GardenState state = m_backend.state ? m_backend.state() : application::GardenState{};
    m_gardens.clear();
    const auto *list = std::get_if<application::GardenListLoaded>(&state);
    if (list) {
        for (const domain::Garden &garden : list->gardens) {
            // A garden without an id is listed with id 0.
            m_gardens.append(QVariantMap{{u"id"_qs, garden.id().value_or(0)},
                                         {u"name"_qs, garden.name()},
                                         {u"plantCount"_qs, int(garden.gardenPlants().size())}});
        }
    }
    // Any state other than a list, an empty result or a failure counts as loading, and the list is
    // empty meanwhile.
    m_loading = !list && !std::holds_alternative<application::GardenListEmpty>(state)
                && !std::holds_alternative<application::GardenFailure>(state);
    emit gardensChanged();
}

} // namespace hortana::presentation
