// What the storage settings show and free: the note photos kept on this device (their number
// and size) and the queue of changes made offline that wait for the cloud (its live count).
// Clearing the photos keeps those not yet uploaded, whose file is their only copy.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class NotePhotoLocalDataSource;
class OutboxRepository;
namespace db {
template <class T>
class WatchedQuery;
}
} // namespace hortana::infrastructure

namespace hortana::services {
class PhotoStorageService;
}

namespace hortana::presentation {

class StorageSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY statsChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY statsChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY statsChanged)
    Q_PROPERTY(qint64 pendingCount READ pendingCount NOTIFY pendingCountChanged)

public:
    struct Sources
    {
        services::PhotoStorageService *photos = nullptr;
        infrastructure::NotePhotoLocalDataSource *photoRows = nullptr;
        infrastructure::OutboxRepository *outbox = nullptr;
    };

    explicit StorageSettingsModel(QObject *parent = nullptr);
    ~StorageSettingsModel() override;
    // Tests bring a folder, a database and a queue of their own; none: the app's.
    static void install(std::optional<Sources> sources);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] qint64 totalBytes() const { return m_totalBytes; }
    [[nodiscard]] int fileCount() const { return m_fileCount; }
    [[nodiscard]] qint64 pendingCount() const { return m_pendingCount; }

    [[nodiscard]] Q_INVOKABLE static QString formatBytes(qint64 bytes);

    // Reads the photos' number and size again.
    Q_INVOKABLE void refresh();
    // Deletes the photos' device copies but those not yet uploaded; answers `photoCacheCleared`.
    Q_INVOKABLE void clearPhotoCache();
    // Deletes every queued change; answers `outboxCleared`.
    Q_INVOKABLE void clearOutbox();

signals:
    void statsChanged();
    void pendingCountChanged();
    void photoCacheCleared(qint64 bytesFreed, int kept);
    void outboxCleared();

private:
    friend QCoro::Task<> runPhotoCacheClear(QPointer<StorageSettingsModel> self, Sources sources);
    friend QCoro::Task<> runOutboxClear(QPointer<StorageSettingsModel> self, Sources sources);

    Sources m_sources;
    std::unique_ptr<infrastructure::db::WatchedQuery<qint64>> m_pendingWatch;
    bool m_loading = true;
    qint64 m_totalBytes = 0;
    int m_fileCount = 0;
    qint64 m_pendingCount = 0;
};

} // namespace hortana::presentation
