// The news feed's posts over the RSS data source.
#pragma once

#include "domain/repositories/rss_feed_repository.h"
#include "infrastructure/datasources/feed/rss_feed_remote_data_source.h"

namespace hortana::infrastructure {

class RssFeedRepositoryImpl final : public domain::RssFeedRepository
{
public:
    explicit RssFeedRepositoryImpl(RssFeedRemoteDataSource &dataSource) : m_dataSource(dataSource) {}

    // An unreadable feed, a timeout and a failed request as feed failures; any
    // other error (a status other than 200) as an UnexpectedWithMessageFailure.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::RssFeedItem>>> getFeedItems(QString feedUrl) override;

private:
    RssFeedRemoteDataSource &m_dataSource;
};

} // namespace hortana::infrastructure
