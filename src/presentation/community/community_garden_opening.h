// A community garden card's tap: counts a view, loads the whole public garden and hands
// it on for its popup; a load that has not answered after 30 s fails, so the card's
// blocking progress dialog always closes.
#pragma once

#include "domain/community/public_garden_with_user.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}
namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

class CommunityGardenOpening : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int timeoutMs = 30000;

    struct Sources
    {
        std::function<QCoro::Task<>(qint64 gardenId)> countView;
        std::function<QCoro::Task<std::optional<domain::PublicGardenWithUser>>(qint64 gardenId)> load;
    };

    explicit CommunityGardenOpening(QObject *parent = nullptr);
    ~CommunityGardenOpening() override;
    // A test scene's cloud calls and timers; none: the app's cloud and Qt's timers.
    static void install(std::optional<Sources> sources, std::shared_ptr<app::Scheduler> scheduler = {});
    // The view count and the load through `cloud`, which the calls keep alive.
    [[nodiscard]] static Sources cloudSources(std::shared_ptr<infrastructure::CloudService> cloud);

    [[nodiscard]] bool busy() const { return m_busy; }

    // Counts a view of the garden and loads it; nothing while a load runs.
    Q_INVOKABLE void start(qint64 gardenId);

signals:
    void busyChanged();
    // The load has ended, found or not (or timed out).
    void ended();
    // The whole garden, for its popup.
    void opened(const QVariant &garden);

private:
    void finish();
    friend QCoro::Task<> runGardenOpening(QPointer<CommunityGardenOpening> self, int generation,
                                          std::shared_ptr<const Sources> sources, qint64 gardenId);

    std::shared_ptr<const Sources> m_sources;
    std::shared_ptr<app::Scheduler> m_scheduler;
    bool m_busy = false;
    int m_generation = 0;
    int m_timeoutTicket = 0;
};

} // namespace hortana::presentation
