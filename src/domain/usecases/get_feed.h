// Reads the posts of one news feed for the home page.
#pragma once

#include "domain/repositories/rss_feed_repository.h"

#include <memory>

namespace hortana::domain {

class GetFeed final
{
public:
    explicit GetFeed(std::shared_ptr<RssFeedRepository> repository) : m_repository(std::move(repository)) {}

    // The repository's answer, unchanged.
    [[nodiscard]] QCoro::Task<Result<QList<RssFeedItem>>> call(QString feedUrl) const
    {
        return m_repository->getFeedItems(std::move(feedUrl));
    }

private:
    std::shared_ptr<RssFeedRepository> m_repository;
};

} // namespace hortana::domain
