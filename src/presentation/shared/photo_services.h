// The photo services the picture components use: the app's container by
// default, or the ones a host (a test scene) installs.
#pragma once

#include <functional>
#include <memory>

namespace hortana::services {
class NotePhotoResolver;
class OfflinePrepareService;
class PersistentPlantImageCache;
} // namespace hortana::services

namespace hortana::presentation {

struct PhotoServices final
{
    template <class T>
    using Provider = std::function<std::shared_ptr<T>()>;

    // Each gives nothing when neither a host nor the app's container has the service.
    [[nodiscard]] static std::shared_ptr<services::NotePhotoResolver> notePhotoResolver();
    // A fresh service for every call.
    [[nodiscard]] static std::shared_ptr<services::OfflinePrepareService> offlinePrepare();
    [[nodiscard]] static std::shared_ptr<services::PersistentPlantImageCache> plantImageCache();

    static void setNotePhotoResolver(Provider<services::NotePhotoResolver> provider);
    static void setOfflinePrepare(Provider<services::OfflinePrepareService> provider);
    static void setPlantImageCache(Provider<services::PersistentPlantImageCache> provider);
};

} // namespace hortana::presentation
