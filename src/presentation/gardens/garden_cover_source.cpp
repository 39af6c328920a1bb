// A garden's cover picture.
#include "presentation/gardens/garden_cover_source.h"

#include "presentation/core/app_state_access.h"
#include "presentation/core/image_sources.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::presentation {

namespace {

// Turns a garden's cover path into an address the card can show. setPath passes any address that
// is not a storage path straight to apply; a storage path first clears the source, then starts
// signCover, a coroutine that awaits the signing function and answers through apply. The signing
// function is copied at construction, so install reaches only objects created later.
std::optional<GardenCoverSource::Sign> &installedSign()
{
    static std::optional<GardenCoverSource::Sign> sign;
    return sign;
}

GardenCoverSource::Sign cloudSign()
{
    const std::shared_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    return [cloud](QString path) -> QCoro::Task<QString> {
        if (!cloud)
            throw std::runtime_error("no cloud is configured");
        co_return co_await cloud->createSignedUrl(u"note-photo"_qs, path, GardenCoverSource::signedSeconds);
    };
}

} // namespace

GardenCoverSource::GardenCoverSource(QObject *parent)
    : QObject(parent), m_sign(installedSign() ? *installedSign() : cloudSign())
{
}

void GardenCoverSource::install(std::optional<Sign> sign)
{
    installedSign() = std::move(sign);
}

void GardenCoverSource::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged();
    const int generation = ++m_generation;
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || ImageSources().kindOf(trimmed) != u"storage") {
        apply(generation, trimmed);
        return;
    }
    apply(generation, QString());
    (void)signCover(this, m_sign, generation, trimmed);
}

void GardenCoverSource::apply(int generation, const QString &source)
{
    // Drops late answers: if path A got generation 1 and path B generation 2, A's address arrives
    // with 1 and changes nothing.
    if (generation != m_generation || source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
}

// Parameters are taken by value because the coroutine can outlive setPath; its own copy of `sign`
// keeps that function's captures alive during the await.
QCoro::Task<> signCover(QPointer<GardenCoverSource> self, GardenCoverSource::Sign sign, int generation, QString path)
{
    QString signedUrl;
    try {
        signedUrl = co_await sign(path);
    } catch (const std::exception &error) {
        domain::logger.error(u"⚠️ Garden cover not signed, showing the type's picture"_qs, QString::fromUtf8(error.what()));
    }
    if (self)
        self->apply(generation, signedUrl);
}

} // namespace hortana::presentation
