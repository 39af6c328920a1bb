// The storage settings' figures and clearings.
#include "presentation/storage_settings/storage_settings_model.h"

#include "infrastructure/datasources/note/note_local_data_source.h"
#include "infrastructure/db/watched_query.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "presentation/core/app_state_access.h"
#include "services/photos/photo_storage_service.h"

namespace hortana::presentation {

namespace {

// Reads the size and number of the stored photos, follows the outbox's pending count through a
// watch, and runs the two clearings as coroutines. These are free functions that hold a QPointer
// to the model and a copy of the source pointers, so they can go on after the model is gone and
// then merely skip the report. The sources are chosen once, in the constructor, and each of them
// may be null.
std::optional<StorageSettingsModel::Sources> &installedStorageSources()
{
    static std::optional<StorageSettingsModel::Sources> sources;
    return sources;
}

StorageSettingsModel::Sources appStorageSources()
{
    // The container keeps these for the process.
    StorageSettingsModel::Sources sources;
    if (const auto photos = appService<services::PhotoStorageService>())
        sources.photos = photos.get();
    if (const auto rows = appService<infrastructure::NotePhotoLocalDataSource>())
        sources.photoRows = rows.get();
    if (const auto outbox = appService<infrastructure::OutboxRepository>())
        sources.outbox = outbox.get();
    return sources;
}

} // namespace

StorageSettingsModel::StorageSettingsModel(QObject *parent)
    : QObject(parent), m_sources(installedStorageSources() ? *installedStorageSources() : appStorageSources())
{
    if (m_sources.outbox) {
        // The callback captures this, so the watch is held by the model. An unchanged count is
        // dropped, so the signal means a real change.
        m_pendingWatch = m_sources.outbox->watchPendingCount([this](qint64 count) {
            if (count == m_pendingCount)
                return;
            m_pendingCount = count;
            emit pendingCountChanged();
        });
    }
    refresh();
}

// Defined here because the header only forward-declares WatchedQuery, and the unique_ptr needs the
// complete type to delete it.
StorageSettingsModel::~StorageSettingsModel() = default;

// Affects only models constructed afterwards.
void StorageSettingsModel::install(std::optional<Sources> sources)
{
    installedStorageSources() = std::move(sources);
}

QString StorageSettingsModel::formatBytes(qint64 bytes)
{
    return services::formatBytes(bytes);
}

void StorageSettingsModel::refresh()
{
    m_loading = true;
    emit statsChanged();
    // The folder is read directly: a few files, read in a moment.
    m_totalBytes = m_sources.photos ? m_sources.photos->totalUsedBytes() : 0;
    m_fileCount = m_sources.photos ? m_sources.photos->fileCount() : 0;
    m_loading = false;
    // The second signal carries the new figures; the first one only announced the loading.
    emit statsChanged();
}

QCoro::Task<> runPhotoCacheClear(QPointer<StorageSettingsModel> self, StorageSettingsModel::Sources sources)
{
    QStringList pending;
    // The paths still waiting for upload must be known before anything is deleted, since they are
    // the exceptions passed to the clearing.
    if (sources.photoRows)
        pending = co_await sources.photoRows->pendingUploadPaths();
    const services::PhotoStorageService::Cleared cleared =
        sources.photos ? sources.photos->clearOriginalsExcept(pending) : services::PhotoStorageService::Cleared{};
    if (sources.photoRows)
        co_await sources.photoRows->clearUploadedLocalPaths();
    // Checked after the last wait, because the model may have been destroyed during either of
    // them.
    if (!self)
        co_return;
    emit self->photoCacheCleared(cleared.bytesFreed, cleared.kept);
    self->refresh();
}

void StorageSettingsModel::clearPhotoCache()
{
    // The returned task is dropped; the coroutine runs on by itself and reports its end by signal.
    runPhotoCacheClear(QPointer<StorageSettingsModel>(this), m_sources);
}

QCoro::Task<> runOutboxClear(QPointer<StorageSettingsModel> self, StorageSettingsModel::Sources sources)
{
    if (sources.outbox)
        co_await sources.outbox->clear();
    // No refresh() is needed here: the count arrives through the watch.
    if (self)
        emit self->outboxCleared();
}

void StorageSettingsModel::clearOutbox()
{
    runOutboxClear(QPointer<StorageSettingsModel>(this), m_sources);
}

} // namespace hortana::presentation
