// Like figures of the public gardens on screen, loaded in batches, with
// optimistic toggles. One instance for the process.
#pragma once

#include "application/core/state_holder.h"
#include "domain/community/garden_like_stats.h"
#include "domain/repositories/garden_like_repository.h"

#include <QHash>
#include <QSet>
#include <QTimer>

#include <functional>
#include <optional>

namespace hortana::application {

struct GardenLikesState
{
    QHash<qint64, domain::GardenLikeStats> stats;
    bool operator==(const GardenLikesState &other) const;
};

class GardenLikesCubit final : public Cubit<GardenLikesState>
{
    Q_OBJECT

public:
    static constexpr int batchDelayMs = 60;

    struct Dependencies
    {
        domain::GardenLikeRepository *likes = nullptr;
        std::function<QString()> userId;
        std::function<void(const QString &, const QString &)> logActivity;
        std::function<void()> bumpAchievements;
    };

    explicit GardenLikesCubit(Dependencies dependencies, QObject *parent = nullptr);

    // Every garden registered within 60 ms of the previous one joins one load.
    void registerGarden(qint64 gardenId, int likeCount);
    [[nodiscard]] QString userId() const { return m_deps.userId ? m_deps.userId() : QString(); }
    // The new liked flag, or none when nothing was changed; `knownCount` stands
    // for the likes of a garden not loaded yet.
    QCoro::Task<std::optional<bool>> toggle(qint64 gardenId, int knownCount = 0);

    [[nodiscard]] bool flushPending() const { return m_timer.isActive(); }

private:
    QCoro::Task<> flush();

    Dependencies m_deps;
    QTimer m_timer;
    QHash<qint64, int> m_waiting;
    QSet<qint64> m_running;
};

} // namespace hortana::application
