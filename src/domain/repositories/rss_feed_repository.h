// The posts of a news feed read from its address.
#pragma once

#include "domain/core/result.h"
#include "domain/feed/rss_feed_item.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class RssFeedRepository
{
public:
    virtual ~RssFeedRepository() = default;

    // The feed's items in document order; a failed download or parse is a failure.
    [[nodiscard]] virtual QCoro::Task<Result<QList<RssFeedItem>>> getFeedItems(QString feedUrl) = 0;
};

} // namespace hortana::domain
