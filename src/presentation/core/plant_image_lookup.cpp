// Plant images for QML.
#include "presentation/core/plant_image_lookup.h"

#include "presentation/core/image_sources.h"
#include "presentation/shared/photo_services.h"
#include "services/images/persistent_plant_image_cache.h"

#include <QPointer>
#include <QTimer>

namespace hortana::presentation {

namespace {

QCoro::Task<void> lookUp(QPointer<PlantImageLookup> target, int generation, qint64 plantId, QString url)
{
    std::optional<QString> file;
    if (const auto cache = PhotoServices::plantImageCache()) {
        auto looking = cache->lookup(plantId, url);
        file = co_await std::move(looking);
    }
    if (target)
        target->apply(generation, file ? u"ready"_qs : u"none"_qs, file ? QUrl::fromLocalFile(*file) : QUrl());
}

// The lookup's answer when it needs no waiting: no image for a plant without an address or
// without a cache to ask, else what the cache has already answered for it.
std::optional<std::optional<QString>> knownAnswer(qint64 plantId, const QString &url)
{
    if (url.isEmpty())
        return std::optional<QString>();
    const auto cache = PhotoServices::plantImageCache();
    if (!cache)
        return std::optional<QString>();
    return cache->finishedLookup(plantId, url);
}

} // namespace

PlantImageLookup::PlantImageLookup(QObject *parent) : QObject(parent) {}

void PlantImageLookup::setPlantId(qint64 id)
{
    if (id == m_plantId)
        return;
    m_plantId = id;
    emit requestChanged();
    start();
}

void PlantImageLookup::setImageUrl(const QString &url)
{
    if (url == m_imageUrl)
        return;
    m_imageUrl = url;
    emit requestChanged();
    start();
}

void PlantImageLookup::componentComplete()
{
    m_complete = true;
    start();
}

void PlantImageLookup::start()
{
    if (!m_complete)
        return;
    ++m_generation;
    // A known answer shows at once: a card made for a plant whose photo is already found
    // (or known to be missing) never passes through the spinner, not even for a frame.
    if (const std::optional<std::optional<QString>> known = knownAnswer(m_plantId, m_imageUrl)) {
        show(*known ? u"ready"_qs : u"none"_qs, *known ? QUrl::fromLocalFile(**known) : QUrl());
        return;
    }
    show(u"pending"_qs, QUrl());
    // Both properties are set by one binding pass: look up once, after it.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        if (m_status == u"pending"_qs)
            (void)lookUp(QPointer<PlantImageLookup>(this), m_generation, m_plantId, m_imageUrl);
    });
}

QSize PlantImageLookup::decodeSize(double width, double height, double pixelRatio) const
{
    ImageSources sizes;
    if (width >= height)
        return {sizes.decodeSize(width, pixelRatio), 0};
    return {0, sizes.decodeSize(height, pixelRatio)};
}

void PlantImageLookup::apply(int generation, const QString &status, const QUrl &file)
{
    if (generation == m_generation)
        show(status, file);
}

void PlantImageLookup::show(const QString &status, const QUrl &file)
{
    if (status == m_status && file == m_file)
        return;
    m_status = status;
    m_file = file;
    emit resultChanged();
}

} // namespace hortana::presentation
