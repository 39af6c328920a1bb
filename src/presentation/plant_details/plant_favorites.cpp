// Favourites through the app's favourites bloc.
#include "presentation/plant_details/plant_favorites.h"

#include "application/favorites/favorites_bloc.h"
#include "presentation/core/app_state_access.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/shared/shared_singleton.h"

namespace hortana::presentation {

namespace {

// Answers whether a plant is a favourite and toggles it through a set of hooks, taken from the
// app's favourites bloc or given by setHooks. Lookups go through hooks(), which tries again on
// each call until the bloc is there. A change in the bloc reaches notifyChanged, which raises the
// revision that bindings read. The app's hooks hold the bloc weakly: once it is gone, the ids are
// empty and adding or removing does nothing.
PlantFavorites::Hooks favoritesAppHooks()
{
    auto bloc = appService<application::FavoritesBloc>();
    if (!bloc)
        return {};
    std::weak_ptr<application::FavoritesBloc> weak = bloc;
    return {[weak] { auto b = weak.lock(); return b ? b->state().favoriteIDs : QList<qint64>(); },
            [weak](const domain::Plant &plant) { if (auto b = weak.lock()) b->add(application::AddToFavoritesEvent{plant}); },
            [weak](const domain::Plant &plant) { if (auto b = weak.lock()) b->add(application::RemoveFromFavoritesEvent{plant}); },
            [weak](QObject *context, std::function<void()> changed) {
                auto b = weak.lock();
                return b ? QObject::connect(b.get(), &application::FavoritesBloc::stateChanged, context, std::move(changed))
                         : QMetaObject::Connection();
            }};
}

} // namespace

PlantFavorites &PlantFavorites::instance()
{
    static PlantFavorites favorites;
    return favorites;
}

PlantFavorites *PlantFavorites::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<PlantFavorites>(engine);
}

void PlantFavorites::setHooks(Hooks hooks)
{
    install(std::move(hooks));
    notifyChanged();
}

void PlantFavorites::install(Hooks hooks)
{
    // The old connection goes first; otherwise a replaced source would keep raising the revision.
    QObject::disconnect(m_connection);
    m_hooks = std::move(hooks);
    // Readiness hangs on the ids hook alone, so installing empty hooks makes the next hooks() call
    // look for the app's bloc again.
    m_ready = bool(m_hooks.ids);
    if (m_ready && m_hooks.onChange)
        m_connection = m_hooks.onChange(this, [this] { notifyChanged(); });
}

void PlantFavorites::notifyChanged()
{
    // Raised before the signal, so that bindings re-evaluated by it read the new number.
    ++m_revision;
    emit changed();
}

PlantFavorites::Hooks &PlantFavorites::hooks()
{
    if (!m_ready) {
        Hooks app = favoritesAppHooks();
        if (app.ids) {
            install(std::move(app));
            // The first read usually comes from a binding: telling it of the change
            // while it evaluates would be a binding loop. Bindings that read before
            // the bloc was there follow from the event loop.
            QMetaObject::invokeMethod(this, &PlantFavorites::notifyChanged, Qt::QueuedConnection);
        }
    }
    return m_hooks;
}

bool PlantFavorites::isFavorite(qint64 plantId)
{
    const Hooks &h = hooks();
    return h.ids && h.ids().contains(plantId);
}

void PlantFavorites::toggle(const QVariant &plant)
{
    const auto read = plantFromVariant(plant);
    const Hooks &h = hooks();
    if (!read || !h.add || !h.remove)
        return;
    // The current ids decide the direction: with 4 and 7 as favourites, toggling 7 removes it and
    // toggling 9 adds it.
    if (isFavorite(read->plantId()))
        h.remove(*read);
    else
        h.add(*read);
}

} // namespace hortana::presentation
