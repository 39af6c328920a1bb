// The news feed's posts over the RSS data source.
#include "infrastructure/repositories/feed/rss_feed_repository_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/feed_failure.h"

namespace hortana::infrastructure {

// Turns the data source's exceptions into failure values. `feedUrl` is taken by value so that the
// coroutine frame owns it during the fetch.
QCoro::Task<domain::Result<QList<domain::RssFeedItem>>> RssFeedRepositoryImpl::getFeedItems(QString feedUrl)
{
    try {
        const QList<RssFeedItemModel> models = co_await m_dataSource.fetchFeed(feedUrl);
        QList<domain::RssFeedItem> items;
        // Each model is stored as a plain domain item, in the order of the feed.
        for (const RssFeedItemModel &model : models)
            items.append(model);
        co_return items;
    } catch (const RssFeedFormatError &error) {
        // Handlers are tried from top to bottom, so the specific feed errors must stay above
        // std::exception, which takes whatever is left.
        co_return domain::fail<domain::FeedFormatFailure>(QString::fromUtf8(error.what()));
    } catch (const RssFeedTimeoutError &error) {
        co_return domain::fail<domain::FeedTimeoutFailure>(QString::fromUtf8(error.what()));
    } catch (const RssFeedRequestError &error) {
        co_return domain::fail<domain::FeedRequestFailure>(QString::fromUtf8(error.what()));
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::infrastructure
