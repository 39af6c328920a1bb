// Finding the photo services.
#include "presentation/shared/photo_services.h"

#include "app/startup/app_startup.h"
#include "services/images/persistent_plant_image_cache.h"
#include "services/photos/note_photo_resolver.h"
#include "services/photos/offline_prepare_service.h"

namespace hortana::presentation {

namespace {

// Finds a photo service by its type, asking an installed provider first and the running app's
// container otherwise. The setters and getters meet in one static slot per service type, so
// setting an empty provider brings the container's service back.
template <class T>
PhotoServices::Provider<T> &provider()
{
    static PhotoServices::Provider<T> installed;
    return installed;
}

template <class T>
std::shared_ptr<T> find()
{
    // An installed provider has the last word: if it returns null, the container is not asked.
    if (const auto &installed = provider<T>())
        return installed();
    app::AppStartup *startup = app::AppStartup::instance();
    // Without a started app, or with the type unregistered, the answer is null, and get() is
    // reached only for a registered type.
    if (!startup || !startup->services().isRegistered<T>())
        return nullptr;
    return startup->services().get<T>();
}

} // namespace

std::shared_ptr<services::NotePhotoResolver> PhotoServices::notePhotoResolver()
{
    return find<services::NotePhotoResolver>();
}

std::shared_ptr<services::OfflinePrepareService> PhotoServices::offlinePrepare()
{
    return find<services::OfflinePrepareService>();
}

std::shared_ptr<services::PersistentPlantImageCache> PhotoServices::plantImageCache()
{
    return find<services::PersistentPlantImageCache>();
}

void PhotoServices::setNotePhotoResolver(Provider<services::NotePhotoResolver> p)
{
    // provider() returns a reference, so this assignment replaces the slot that find() reads on
    // its next call.
    provider<services::NotePhotoResolver>() = std::move(p);
}

void PhotoServices::setOfflinePrepare(Provider<services::OfflinePrepareService> p)
{
    provider<services::OfflinePrepareService>() = std::move(p);
}

void PhotoServices::setPlantImageCache(Provider<services::PersistentPlantImageCache> p)
{
    provider<services::PersistentPlantImageCache>() = std::move(p);
}

} // namespace hortana::presentation
