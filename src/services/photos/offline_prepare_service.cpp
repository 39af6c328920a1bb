// Offline preparation of a garden's note photos.
#include "services/photos/offline_prepare_service.h"

#include "domain/core/logger.h"

#include <QDir>

namespace hortana::services {

// Downloads the photos that the data source reports as lacking a device copy for one garden, one
// after another. prepareGarden reads the rows once, then signs, fetches, stores and records each
// photo and hands the running totals to the listener. A photo that fails is counted and the run
// goes on; the cancel flag or a listener returning false ends it early. The flag and the network
// manager belong to the object, so it has to outlive a run.
OfflinePrepareService::OfflinePrepareService(std::shared_ptr<infrastructure::NotePhotoLocalDataSource> photos,
                                             SignUrl sign, QString folder, int timeoutMs)
    : m_photos(std::move(photos)), m_sign(std::move(sign)), m_folder(std::move(folder)), m_timeoutMs(timeoutMs)
{
}

QCoro::Task<int> OfflinePrepareService::countPending(QString gardenId)
{
    auto reading = m_photos->rowsNeedingCacheForGarden(gardenId);
    const std::vector<infrastructure::db::NotePhotoRow> rows = co_await std::move(reading);
    co_return int(rows.size());
}

// Only sets a flag that the loop reads before each photo, so a download in progress is still
// finished and reported. The result is true even when no run is active, and the next run clears
// the flag.
bool OfflinePrepareService::cancel()
{
    m_cancelled = true;
    return true;
}

QCoro::Task<void> OfflinePrepareService::prepareGarden(QString gardenId, Listener listener)
{
    // Cleared before the first await, so that a cancel arriving while the rows are being read
    // still counts.
    m_cancelled = false;
    auto reading = m_photos->rowsNeedingCacheForGarden(gardenId);
    const std::vector<infrastructure::db::NotePhotoRow> rows = co_await std::move(reading);
    OfflinePrepareProgress progress;
    progress.total = int(rows.size());
    if (rows.empty()) {
        listener(progress);
        co_return;
    }
    domain::logger.debug(u"OfflinePrepare: garden=%1 — downloading %2 photos"_qs.arg(gardenId).arg(progress.total));
    QDir().mkpath(m_folder);
    for (const infrastructure::db::NotePhotoRow &row : rows) {
        // A cancelled run ends without another call to the listener, which therefore can't wait
        // for done + failed to reach total.
        if (m_cancelled) {
            domain::logger.debug(u"OfflinePrepare: cancelled at %1/%2"_qs.arg(progress.done).arg(progress.total));
            co_return;
        }
        const QString remotePath = row.remotePath.value_or(QString());
        // Counted as failed so that done and failed together add up to the total once the loop has
        // gone through.
        if (remotePath.isEmpty()) {
            ++progress.failed;
        } else {
            try {
                auto signing = m_sign(u"note-photo"_qs, remotePath, 3600);
                const QString url = co_await std::move(signing);
                auto getting = httpGet(m_network, QUrl(url), m_timeoutMs);
                const HttpAnswer answer = co_await std::move(getting);
                if (answer.status != 200) {
                    domain::logger.debug(u"OfflinePrepare: HTTP %1 for %2"_qs.arg(answer.status).arg(row.id));
                    ++progress.failed;
                } else {
                    const QString path = storeNotePhotoCopy(m_folder, row.id, remotePath, answer.body);
                    auto recording = m_photos->setLocalPath(row.id, path);
                    co_await std::move(recording);
                    // Reached only after the path is recorded: a file that was written but whose
                    // row could not be updated counts as failed.
                    ++progress.done;
                    progress.bytes += answer.body.size();
                }
            } catch (const std::exception &error) {
                domain::logger.debug(u"OfflinePrepare failed for "_qs + row.id + u": "_qs + QString::fromUtf8(error.what()));
                ++progress.failed;
            }
        }
        // Of three photos with the second failing, the listener sees done/failed as 1/0, 1/1 and
        // 2/1.
        if (!listener(progress))
            co_return;
    }
    domain::logger.debug(u"OfflinePrepare done: garden=%1, success=%2, failed=%3, %4MB"_qs.arg(gardenId)
                             .arg(progress.done)
                             .arg(progress.failed)
                             .arg(QString::number(progress.bytes / 1024.0 / 1024.0, 'f', 1)));
}

} // namespace hortana::services
