// The application icon's badge: new comments, unread messages and new market
// listings added up, refreshed 300 ms after the last request.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {

// The platform's app-icon badge; this desktop has none by default.
class AppIconBadge
{
public:
    virtual ~AppIconBadge() = default;
    [[nodiscard]] virtual bool supported() const = 0;
    virtual void setCount(int count) = 0;
};

class BadgeAggregator final : public QObject
{
    Q_OBJECT

public:
    static constexpr int debounceMs = 300;

    // Each count may throw; the three are added up.
    using Count = std::function<QCoro::Task<int>()>;
    struct Counts
    {
        Count comments;
        Count messages;
        Count market;
    };

    BadgeAggregator(std::shared_ptr<AppIconBadge> badge, Counts counts, QObject *parent = nullptr);

    // Runs 300 ms after the last call; a newer call replaces a pending one.
    void refreshBadge();

    [[nodiscard]] std::optional<int> shownTotal() const { return m_shown; }

signals:
    // After each run (whether or not the badge changed).
    void refreshed();

private:
    void run();
    friend QCoro::Task<> runBadgeRefresh(QPointer<BadgeAggregator> self);

    std::shared_ptr<AppIconBadge> m_badge;
    Counts m_counts;
    QTimer m_debounce;
    std::optional<int> m_shown;
};

} // namespace hortana::app
