// The news feed's posts over the RSS data source.
#include "infrastructure/repositories/feed/rss_feed_repository_impl.h"

#include "domain/core/db_failure.h"

namespace hortana::infrastructure {

QCoro::Task<domain::Result<QList<domain::RssFeedItem>>> RssFeedRepositoryImpl::getFeedItems(QString feedUrl)
{
    try {
        const QList<RssFeedItemModel> models = co_await m_dataSource.fetchFeed(feedUrl);
        QList<domain::RssFeedItem> items;
        for (const RssFeedItemModel &model : models)
            items.append(model);
        co_return items;
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::infrastructure
