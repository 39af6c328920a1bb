// One item of an RSS 2.0 feed as a news-feed post, with its publication date.
#pragma once

#include "domain/feed/rss_feed_item.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::infrastructure {

struct RssFeedItemModel : domain::RssFeedItem
{
    // The texts of one item's elements, absent when the element is missing.
    struct RawItem
    {
        std::optional<QString> title;
        std::optional<QString> link;
        std::optional<QString> description;
        std::optional<QString> pubDate;
    };

    // A missing title reads "No title", a missing link or description the
    // empty text, a missing or unreadable date the current time.
    [[nodiscard]] static RssFeedItemModel fromRssItem(const RawItem &item);

    // "EEE, dd MMM yyyy HH:mm:ss Z" with its zone applied (an offset such as
    // "+0100", or "GMT", "UTC", "Z" and the North American names), the same
    // without a zone (or an unknown one), or "yyyy-MM-dd HH:mm:ss", both taken
    // as UTC; in local
    // time. Anything else logs an error and gives the current time.
    [[nodiscard]] static QDateTime parseRssDate(const std::optional<QString> &text);
};

} // namespace hortana::infrastructure
