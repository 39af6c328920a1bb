// Recent garden plant events from the cloud views of public gardens and of
// the signed-in user's own gardens.
#include "infrastructure/repositories/garden_events/recent_garden_events_repository.h"

#include "domain/core/logger.h"

#include <QSet>

#include <algorithm>

namespace hortana::infrastructure {

using domain::RecentGardenEvent;
using Json = CloudService::Json;

// Loads recent garden events from two cloud views and returns them as plain lists. The overall
// feed takes the latest public rows and keeps one event per garden, which relies on the rows
// arriving newest first, since the first row seen for a garden wins. The per-plant and per-garden
// loads share one filtered query and keep every readable row. A failed request is logged and gives
// an empty list, so callers cannot tell it from having no events.
QList<RecentGardenEvent> RecentGardenEventsRepository::newestPerGarden(const Json &rows, int gardens)
{
    QList<RecentGardenEvent> kept;
    QSet<qint64> seen;
    for (const Json &row : rows) {
        // With gardens = 2 and rows of gardens 7, 7, 3, 5, the first 7 and the 3 are kept and the
        // loop stops before 5. Zero or less keeps nothing.
        if (int(seen.size()) >= gardens)
            break;
        RecentGardenEvent event = RecentGardenEvent::fromJson(row);
        if (seen.contains(event.gardenId))
            continue;
        seen.insert(event.gardenId);
        kept.append(std::move(event));
    }
    // A stable sort leaves events of equal date in the order they arrived.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const RecentGardenEvent &a, const RecentGardenEvent &b) { return a.eventDate > b.eventDate; });
    return kept;
}

QCoro::Task<QList<RecentGardenEvent>> RecentGardenEventsRepository::loadRecentEvents(int gardens)
{
    // The limit of 100 counts rows before the reduction, so a few busy gardens can fill it and
    // leave fewer gardens than asked for. An unreadable row reached by the reduction empties the
    // whole result, unlike in filtered().
    try {
        const Json rows =
            co_await m_cloud.list(CloudQuery::from(PublicView).order(u"event_date"_qs, false).limit(100));
        co_return newestPerGarden(rows, gardens);
    } catch (const std::exception &error) {
        domain::logger.error(u"Error loading recent garden events"_qs, QString::fromUtf8(error.what()));
        co_return QList<RecentGardenEvent>();
    }
}

// The texts are taken by value because the coroutine still uses failureText after its wait.
QCoro::Task<QList<RecentGardenEvent>> RecentGardenEventsRepository::filtered(QString view, QString column,
                                                                             qint64 value, int limit,
                                                                             QString failureText)
{
    try {
        const Json rows = co_await m_cloud.list(
            CloudQuery::from(view).eq(column, value).order(u"event_date"_qs, false).limit(limit));
        QList<RecentGardenEvent> events;
        for (const Json &row : rows) {
            try {
                events.append(RecentGardenEvent::fromJson(row));
            } catch (const std::exception &) {
                // The reader has logged it; the other rows still count.
            }
        }
        co_return events;
    } catch (const std::exception &error) {
        domain::logger.error(failureText, QString::fromUtf8(error.what()));
        co_return QList<RecentGardenEvent>();
    }
}

QCoro::Task<QList<RecentGardenEvent>> RecentGardenEventsRepository::loadRecentEventsForPlant(qint64 plantId, int limit)
{
    co_return co_await filtered(PrivateView, u"plant_id"_qs, plantId, limit, u"Error loading plant events"_qs);
}

QCoro::Task<QList<RecentGardenEvent>> RecentGardenEventsRepository::loadRecentEventsForPrivateGarden(qint64 gardenId,
                                                                                                     int limit)
{
    co_return co_await filtered(PrivateView, u"garden_id"_qs, gardenId, limit,
                                u"Error loading private garden events"_qs);
}

QCoro::Task<QList<RecentGardenEvent>> RecentGardenEventsRepository::loadRecentEventsForPublicGarden(qint64 gardenId,
                                                                                                    int limit)
{
    co_return co_await filtered(PublicView, u"garden_id"_qs, gardenId, limit, u"Error loading garden events"_qs);
}

} // namespace hortana::infrastructure
