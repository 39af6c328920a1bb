// Downloads an RSS 2.0 feed over HTTP and reads its items. Throws on failure.
#pragma once

#include "infrastructure/models/feed/rss_feed_item_model.h"

#include <QCoroTask>

#include <QByteArray>
#include <QList>

#include <chrono>

class QNetworkAccessManager;

namespace hortana::infrastructure {

class RssFeedRemoteDataSource final
{
public:
    // A feed that has not arrived by then is given up.
    static constexpr std::chrono::milliseconds DefaultTimeout{15000};

    explicit RssFeedRemoteDataSource(QNetworkAccessManager &network,
                                     std::chrono::milliseconds timeout = DefaultTimeout)
        : m_network(network)
        , m_timeout(timeout)
    {
    }

    // Status 200 only; another status throws "Failed to load RSS feed: <status>",
    // a timeout or connection error throws its text.
    [[nodiscard]] QCoro::Task<QList<RssFeedItemModel>> fetchFeed(QString feedUrl);

    // The items of an RSS document, decoded with the charset the content type
    // names, else as the document itself declares (UTF-8 when it does not).
    // Throws when the body is not an RSS document.
    [[nodiscard]] static QList<RssFeedItemModel> parseFeed(const QByteArray &body, const QString &contentType);

private:
    QNetworkAccessManager &m_network;
    std::chrono::milliseconds m_timeout;
};

} // namespace hortana::infrastructure
