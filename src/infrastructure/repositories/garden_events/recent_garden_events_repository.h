// Recent garden plant events from the cloud views of public gardens and of
// the signed-in user's own gardens. Never throws: a failure is logged and
// answered with an empty list.
#pragma once

#include "domain/garden/recent_garden_event.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QList>

namespace hortana::infrastructure {

class RecentGardenEventsRepository final
{
public:
    static inline const QString PublicView = QStringLiteral("public_gp_events_view");
    static inline const QString PrivateView = QStringLiteral("gp_events_view_private");

    explicit RecentGardenEventsRepository(CloudService &cloud) : m_cloud(cloud) {}

    // The newest event of each of up to `gardens` public gardens, newest first,
    // among the 100 newest events.
    [[nodiscard]] QCoro::Task<QList<domain::RecentGardenEvent>> loadRecentEvents(int gardens);
    [[nodiscard]] QCoro::Task<QList<domain::RecentGardenEvent>> loadRecentEventsForPlant(qint64 plantId, int limit);
    [[nodiscard]] QCoro::Task<QList<domain::RecentGardenEvent>> loadRecentEventsForPrivateGarden(qint64 gardenId,
                                                                                                 int limit);
    [[nodiscard]] QCoro::Task<QList<domain::RecentGardenEvent>> loadRecentEventsForPublicGarden(qint64 gardenId,
                                                                                                int limit);

    // The walk of loadRecentEvents over rows newest first; throws on a bad row.
    [[nodiscard]] static QList<domain::RecentGardenEvent> newestPerGarden(const CloudService::Json &rows, int gardens);

private:
    [[nodiscard]] QCoro::Task<QList<domain::RecentGardenEvent>> filtered(QString view, QString column, qint64 value,
                                                                         int limit, QString failureText);

    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
