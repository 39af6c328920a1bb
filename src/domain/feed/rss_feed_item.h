// One post of a news feed, as the feed repository reads it.
#pragma once

#include <QDateTime>
#include <QString>

namespace hortana::domain {

struct RssFeedItem
{
    QString title;
    QString link;
    QString description;
    QDateTime publicationDate; // local time
    bool operator==(const RssFeedItem &) const = default;
};

} // namespace hortana::domain
