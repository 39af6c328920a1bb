// The gallery's entries, index and cover choice.
#include "presentation/garden/gallery_page_state.h"

#include "app/i18n/localization.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/preferences/key_value_store.h"
#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/snack_bars.h"

#include <QUrl>

#include <algorithm>

namespace hortana::presentation {

namespace {

// Keeps a gallery's pictures, the index of the current one and the garden they belong to, and
// stores a picture as that garden's cover. The entries and their displayable sources are two
// parallel lists: plain addresses are copied over, while other paths are signed one by one and
// filled in as the answers arrive. Cloud, preference, log and message access go through a backend
// copied at construction, so install() has to come before that. Coroutines outlive the page, so
// they check that it still exists before touching it.
std::optional<GalleryPageState::Backend> &installedGalleryBackend()
{
    static std::optional<GalleryPageState::Backend> backend;
    return backend;
}

GalleryPageState::Backend galleryAppBackend()
{
    return GalleryPageState::cloudBackend(appService<infrastructure::CloudService>(),
                                          appService<infrastructure::KeyValueStore>());
}

// An address that needs no signing: a web, file or resource address.
bool isPlainAddress(const QString &entry)
{
    const QUrl url(entry);
    // A one-letter scheme does not count, because QUrl reads the drive letter of a Windows path
    // such as C:/a.jpg as the scheme "c".
    return !url.scheme().isEmpty() && url.scheme().size() > 1;
}

} // namespace

GalleryPageState::Backend GalleryPageState::cloudBackend(std::shared_ptr<infrastructure::CloudService> cloud,
                                                         std::shared_ptr<infrastructure::KeyValueStore> store)
{
    Backend backend;
    backend.updateCover = [cloud](qint64 gardenId, QString path) -> QCoro::Task<void> {
        if (!cloud)
            throw std::runtime_error("no cloud");
        nlohmann::ordered_json values{{"cover_image_url", path.toStdString()}};
        // select() asks for the changed rows back, which is what makes the check below possible.
        const nlohmann::ordered_json rows = co_await cloud->execute(
            infrastructure::CloudQuery::from(u"gardens"_qs).update(std::move(values)).eq(u"id"_qs, gardenId).select());
        // The cloud answers a refused update with no row rather than an error.
        if (!rows.is_array() || rows.empty())
            throw std::runtime_error("the garden's row was not updated");
    };
    // A missing store counts as a failed write, which storeCover() turns into an error.
    backend.storePreference = [store](const QString &key, const QString &value) {
        return store && store->setString(key, value);
    };
    backend.sign = [cloud](QString path) -> QCoro::Task<QString> {
        if (!cloud)
            throw std::runtime_error("no cloud");
        co_return co_await cloud->createSignedUrl(u"note-photo"_qs, path, GalleryPageState::signedSeconds);
    };
    backend.error = [](const QString &message, const QString &error) { domain::logger.error(message, error); };
    // Without a localization the key itself is shown, and without a queue the message is dropped.
    // Tones other than "error" are shown as plain.
    backend.message = [](const QString &key, const QString &tone) {
        app::Localization *localization = app::Localization::instance();
        const QString text = localization ? localization->translations().text(key) : key;
        if (const auto queue = SnackBars::queue()) {
            app::SnackBar bar;
            bar.text = text;
            bar.tone = tone == u"error" ? app::SnackBar::Tone::error : app::SnackBar::Tone::plain;
            queue->show(std::move(bar));
        }
    };
    return backend;
}

GalleryPageState::GalleryPageState(QObject *parent)
    : QObject(parent), m_backend(installedGalleryBackend() ? *installedGalleryBackend() : galleryAppBackend())
{
}

void GalleryPageState::install(std::optional<Backend> backend)
{
    installedGalleryBackend() = std::move(backend);
}

void GalleryPageState::setImageUrls(const QStringList &urls)
{
    m_given = urls;
    // An empty list becomes one empty entry, so there is an index 0 to show and the upper bound of
    // the clamp below is never negative. With three urls an old index of 4 becomes 2.
    m_images = urls.isEmpty() ? QStringList{QString()} : urls;
    m_current = std::clamp(m_current, 0, int(m_images.size()) - 1);
    emit imagesChanged();
    // Emitted even when the number stays the same, because another picture may now be at that
    // index.
    emit currentIndexChanged();
    resolveSources();
}

void GalleryPageState::setInitialIndex(int index)
{
    setCurrentIndex(index);
}

void GalleryPageState::setGarden(const QVariantMap &garden)
{
    m_gardenMap = garden;
    const QVariant id = garden.value(u"id"_qs);
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    // A missing, null or non-numeric id leaves no garden instead of garden 0, and both canDelete()
    // and canSetCover() then answer false.
    m_gardenId = id.isValid() && !id.isNull() && ok ? std::optional<qint64>(value) : std::nullopt;
    emit gardenChanged();
    emit currentIndexChanged();
}

void GalleryPageState::setCurrentIndex(int index)
{
    // The empty list needs its own case: std::clamp must not get an upper bound below the lower
    // one. An index past the end that lands on the current picture emits nothing.
    const int bounded = m_images.isEmpty() ? 0 : std::clamp(index, 0, int(m_images.size()) - 1);
    if (bounded == m_current)
        return;
    m_current = bounded;
    emit currentIndexChanged();
}

bool GalleryPageState::canDelete() const
{
    // The empty entry stands for no picture: there is nothing to drop.
    return m_gardenId && m_current < m_images.size() && !m_images[m_current].isEmpty();
}

bool GalleryPageState::canSetCover() const
{
    // An empty entry would store "" and wipe the garden's cover.
    return canDelete() && !m_busy;
}

// Drops the picture from this page's lists and calls no backend. Both lists lose the same position
// to stay parallel. Deleting the last of three pictures moves the index from 2 to 1; deleting the
// only one leaves the list empty with index 0.
void GalleryPageState::deleteCurrentImage()
{
    if (!canDelete())
        return;
    m_images.removeAt(m_current);
    m_sources.removeAt(m_current);
    if (m_current >= m_images.size())
        m_current = std::max(0, int(m_images.size()) - 1);
    emit imagesChanged();
    emit sourcesChanged();
    emit currentIndexChanged();
}

void GalleryPageState::setAsCover()
{
    (void)storeCover();
}

// Writes the cloud first and the local preference only after that succeeded. A failure in either
// is logged and ends as false; a call that canSetCover() refuses returns false without a message
// or signal.
QCoro::Task<bool> GalleryPageState::storeCover()
{
    if (!canSetCover())
        co_return false;
    // Garden and path are copied before the wait, since the user may move to another picture or
    // delete this one meanwhile.
    const qint64 gardenId = *m_gardenId;
    const QString path = m_images[m_current];
    // The backend's functions may be coroutines that use their captures after suspending. This
    // copy lives in the coroutine's frame and keeps those captures alive even if the page goes.
    const Backend backend = m_backend;
    QPointer<GalleryPageState> self(this);
    // Set before the first suspension, so a second call is refused while this one is on its way.
    m_busy = true;
    emit busyChanged();
    emit currentIndexChanged();
    bool ok = false;
    try {
        if (!backend.updateCover)
            throw std::runtime_error("no cloud");
        co_await backend.updateCover(gardenId, path);
        if (!backend.storePreference
            || !backend.storePreference(QString::fromLatin1(coverPreferencePrefix) + QString::number(gardenId), path))
            throw std::runtime_error("the cover preference could not be written");
        ok = true;
    } catch (const std::exception &error) {
        if (backend.error)
            backend.error(u"Exception while setting cover image with url: "_qs + path, QString::fromUtf8(error.what()));
    }
    // With the page gone the cover may still have been stored, so the result is returned, but no
    // member is touched and no message is shown.
    if (!self)
        co_return ok;
    m_busy = false;
    emit busyChanged();
    emit currentIndexChanged();
    if (backend.message)
        backend.message(ok ? u"tCOVER_SET_SUCCESS"_qs : u"tFAILED_SET_COVER"_qs, ok ? u"plain"_qs : u"error"_qs);
    emit coverStored(ok);
    co_return ok;
}

void GalleryPageState::resolveSources()
{
    // Outdates the signings started for an earlier list; signEntry() compares this number before
    // it writes.
    const int generation = ++m_generation;
    m_sources.clear();
    for (int i = 0; i < m_images.size(); ++i) {
        const QString &entry = m_images[i];
        // The placeholder has to be in place before signing starts, because signEntry() writes by
        // index and may finish without suspending. The entries "" and "a.jpg" both begin with an
        // empty source, and only index 1 is signed.
        m_sources.append(entry.isEmpty() || !isPlainAddress(entry) ? QString() : entry);
        if (!entry.isEmpty() && !isPlainAddress(entry))
            (void)signEntry(this, m_backend, generation, i, entry);
    }
    emit sourcesChanged();
}

QCoro::Task<> signEntry(QPointer<GalleryPageState> self, GalleryPageState::Backend backend, int generation, int index,
                        QString path)
{
    QString url;
    try {
        if (backend.sign)
            url = co_await backend.sign(path);
    } catch (const std::exception &error) {
        // The entry then shows the logo, as a picture that does not load.
        if (backend.error)
            backend.error(u"Failed to sign a gallery photo"_qs, QString::fromUtf8(error.what()));
    }
    // deleteCurrentImage() shifts entries without raising the generation, so index and path are
    // checked too; a signed address must not land under another picture.
    if (!self || generation != self->m_generation || index >= self->m_images.size()
        || self->m_images[index] != path)
        co_return;
    self->m_sources[index] = url;
    emit self->sourcesChanged();
}

} // namespace hortana::presentation
