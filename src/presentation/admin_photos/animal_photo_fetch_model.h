// Copying each animal's card picture from its outside address into the bucket
// "animal-images", one animal at a time, and pointing the animal at the stored copy.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class AnimalPhotoFetchModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // {id, name, status ("pending", "running", "skipped", "done", "error"), message}.
    Q_PROPERTY(QVariantList animals READ animals NOTIFY changed)
    // Entries done or skipped.
    Q_PROPERTY(int finished READ finished NOTIFY changed)

public:
    static constexpr int pauseMs = 400;

    explicit AnimalPhotoFetchModel(QObject *parent = nullptr);

    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] QVariantList animals() const;
    [[nodiscard]] int finished() const;

    Q_INVOKABLE void load();
    // Every entry in list order, 400 ms apart.
    Q_INVOKABLE void runAll();
    // One row again (done or error rows), while no bulk run goes.
    Q_INVOKABLE void retry(qint64 id);

signals:
    void changed();

private:
    struct Entry
    {
        qint64 id = 0;
        QString name;
        QString status = QStringLiteral("pending");
        QString message;
    };
    friend class AnimalPhotoFetchRun;
    void set(qint64 id, const QString &status, const QString &message);

    bool m_running = false;
    bool m_loaded = false;
    QList<Entry> m_entries;
};

} // namespace hortana::presentation
