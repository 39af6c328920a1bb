// The like state of the public gardens on screen: buttons register their
// garden, and every garden registered within 60 ms of the previous one is
// loaded in one batch; toggles change at once and are put back on a failure.
#pragma once

#include "app/navigation/scheduler.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace hortana::presentation {

class GardenLikesModel final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GardenLikes)
    QML_SINGLETON
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    // Grows with every change, so that bindings over stats() follow them.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static constexpr int batchMs = 60;

    struct Stats
    {
        int count = 0;
        bool liked = false;
        bool owned = false;
    };
    // Of `ids`: the ones the user liked and the ones the user owns.
    struct Loaded
    {
        QSet<qint64> liked;
        QSet<qint64> owned;
    };
    struct Backend
    {
        std::function<QString()> userId;
        std::function<QCoro::Task<Loaded>(QList<qint64> ids)> load;
        // Inserts (a duplicate counts as done) or deletes the user's like; throws on failure.
        std::function<QCoro::Task<>(qint64 gardenId, bool like)> write;
    };

    static GardenLikesModel &instance();
    static GardenLikesModel *create(QQmlEngine *, QJSEngine *engine);
    // A test scene's backend and clock; the state is emptied.
    static void install(Backend backend, std::shared_ptr<app::Scheduler> scheduler);

    [[nodiscard]] QString userId() const;
    [[nodiscard]] int revision() const { return m_revision; }
    // Joins the next batch unless the garden is known or already waiting.
    Q_INVOKABLE void registerGarden(qint64 gardenId, int likesCount);
    // {count, liked, owned}; unknown gardens give `likesCount`, not liked, not owned.
    Q_INVOKABLE QVariantMap stats(qint64 gardenId, int likesCount) const;
    // Answers through toggled(gardenId, liked) when the write went through;
    // `likesCount` stands for a garden not loaded yet.
    Q_INVOKABLE void toggle(qint64 gardenId, int likesCount = 0);

    [[nodiscard]] int loads() const { return m_loads; }

signals:
    void changed();
    void toggled(qint64 gardenId, bool liked);

private:
    // Not default-constructible from outside: QML would build an instance of its own
    // instead of asking create() for the shared one.
    GardenLikesModel() = default;
    void touch()
    {
        ++m_revision;
        emit changed();
    }
    int m_revision = 0;
    void flush();
    Backend &backend();
    friend QCoro::Task<> loadBatch(QPointer<GardenLikesModel> self, QHash<qint64, int> batch);
    friend QCoro::Task<> writeLike(QPointer<GardenLikesModel> self, qint64 gardenId, Stats previous, bool like);

    Backend m_backend;
    bool m_hasBackend = false;
    std::shared_ptr<app::Scheduler> m_scheduler;
    QHash<qint64, Stats> m_stats;
    QHash<qint64, int> m_waiting;
    QSet<qint64> m_running;
    int m_timer = 0;
    int m_loads = 0;
};

} // namespace hortana::presentation
