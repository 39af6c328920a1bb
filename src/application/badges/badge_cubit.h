// The unread counts shown on the main sections, and the achievements badge.
#pragma once

#include "application/core/state_holder.h"

#include <functional>

namespace hortana::application {

struct BadgeState
{
    int messages = 0;
    int market = 0;
    int comments = 0;
    int events = 0;
    bool operator==(const BadgeState &) const = default;
};

class BadgeCubit final : public Cubit<BadgeState>
{
    Q_OBJECT

public:
    // Each count and mark may throw; a failure is logged.
    using Count = std::function<QCoro::Task<int>()>;
    using Mark = std::function<QCoro::Task<>()>;
    struct Dependencies
    {
        Count messages;
        Count market;   // market entries since users.market_seen_at, 0 without one
        Count comments; // comments since users.comments_seen_at, 0 without one
        Mark marketSeen;
        Mark commentsSeen;
    };

    explicit BadgeCubit(Dependencies dependencies, QObject *parent = nullptr)
        : Cubit(BadgeState{}, parent)
        , m_deps(std::move(dependencies))
    {
    }

    QCoro::Task<> refresh();
    void clearMessages();
    QCoro::Task<> markMarketSeen();
    QCoro::Task<> markCommentsSeen();

private:
    Dependencies m_deps;
};

class AchievementsBadgeCubit final : public Cubit<int>
{
    Q_OBJECT

public:
    static constexpr int maxCount = 999;

    // The number of unclaimed achievements; 0 when signed out or on failure.
    explicit AchievementsBadgeCubit(std::function<QCoro::Task<int>()> unclaimedCount, QObject *parent = nullptr)
        : Cubit(0, parent)
        , m_unclaimedCount(std::move(unclaimedCount))
    {
    }

    QCoro::Task<> refresh();
    void markClaimed() { emitState(std::clamp(state() - 1, 0, maxCount)); }

private:
    std::function<QCoro::Task<int>()> m_unclaimedCount;
};

} // namespace hortana::application
