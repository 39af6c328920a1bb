// Prepares one garden for offline use: downloads every cloud photo of the
// garden's notes that has no device copy yet into the note photo folder.
#pragma once

#include "infrastructure/datasources/note/note_local_data_source.h"
#include "services/photos/note_photo_downloads.h"

#include <QCoroTask>

#include <QNetworkAccessManager>

#include <functional>
#include <memory>

namespace hortana::services {

struct OfflinePrepareProgress final
{
    int total = 0;
    int done = 0;
    int failed = 0;
    qint64 bytes = 0;

    bool operator==(const OfflinePrepareProgress &) const = default;
};

class OfflinePrepareService final
{
public:
    static constexpr int downloadTimeoutMs = 15000;
    // Called after each photo; false when the listener has gone (the run then ends).
    using Listener = std::function<bool(const OfflinePrepareProgress &)>;

    OfflinePrepareService(std::shared_ptr<infrastructure::NotePhotoLocalDataSource> photos, SignUrl sign,
                          QString folder, int timeoutMs = downloadTimeoutMs);

    // One photo at a time; a photo that cannot be fetched or written counts as failed.
    // A garden with nothing to fetch gives the single progress 0/0/0/0.
    [[nodiscard]] QCoro::Task<void> prepareGarden(QString gardenId, Listener listener);
    // The number of photos a run would fetch now (its own query; the run reads anew).
    [[nodiscard]] QCoro::Task<int> countPending(QString gardenId);
    // The run stops before its next photo.
    bool cancel();

private:
    std::shared_ptr<infrastructure::NotePhotoLocalDataSource> m_photos;
    SignUrl m_sign;
    QString m_folder;
    int m_timeoutMs;
    bool m_cancelled = false;
    QNetworkAccessManager m_network;
};

} // namespace hortana::services
