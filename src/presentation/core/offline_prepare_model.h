// The state of the offline preparation dialog: the pending count, the run's
// progress, and cancelling when the dialog closes.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace hortana::services {
class OfflinePrepareService;
}

namespace hortana::presentation {

class OfflinePrepareModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString gardenId READ gardenId WRITE setGardenId NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int done READ done NOTIFY changed)
    Q_PROPERTY(int failed READ failed NOTIFY changed)
    // (done + failed) ÷ total; full when the total is 0.
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    // The downloaded bytes as shown ("0 B", "1.5 KB", ...).
    Q_PROPERTY(QString size READ size NOTIFY changed)

public:
    explicit OfflinePrepareModel(QObject *parent = nullptr);
    ~OfflinePrepareModel() override;

    [[nodiscard]] QString gardenId() const { return m_gardenId; }
    void setGardenId(const QString &id);
    [[nodiscard]] bool checking() const { return m_checking; }
    [[nodiscard]] int pendingCount() const { return m_pending; }
    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] bool hasProgress() const { return m_hasProgress; }
    [[nodiscard]] int total() const { return m_total; }
    [[nodiscard]] int done() const { return m_done; }
    [[nodiscard]] int failed() const { return m_failed; }
    [[nodiscard]] double fraction() const;
    [[nodiscard]] QString size() const;

    // Reads the pending count (the checking state until it is known).
    Q_INVOKABLE void open();
    Q_INVOKABLE void start();
    // Ends listening and cancels the run; the dialog is closing.
    Q_INVOKABLE void close();

    // From the run.
    bool onProgress(int total, int done, int failed, qint64 bytes);
    void onCounted(int count);
    void onEnded();

Q_SIGNALS:
    void changed();

private:
    QString m_gardenId;
    bool m_checking = true;
    int m_pending = 0;
    bool m_started = false;
    bool m_finished = false;
    bool m_hasProgress = false;
    bool m_closed = false;
    int m_total = 0;
    int m_done = 0;
    int m_failed = 0;
    qint64 m_bytes = 0;
    std::shared_ptr<services::OfflinePrepareService> m_service;
};

} // namespace hortana::presentation
