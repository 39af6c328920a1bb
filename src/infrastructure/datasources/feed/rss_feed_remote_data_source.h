// Downloads an RSS 2.0 feed over HTTP and reads its items. Throws on failure.
#pragma once

#include "infrastructure/models/feed/rss_feed_item_model.h"

#include <QCoroTask>

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPointer>

#include <chrono>
#include <memory>
#include <stdexcept>

class QNetworkAccessManager;

namespace hortana::infrastructure {

// The body is no RSS document.
class RssFeedFormatError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The feed did not arrive in time.
class RssFeedTimeoutError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The request failed before an answer came (connection, socket, abort); the text is the network's.
class RssFeedRequestError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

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
    // Aborts the fetches still waiting: each ends with a request error while its
    // callers exist, instead of never, once the network deletes its reply.
    ~RssFeedRemoteDataSource();
    RssFeedRemoteDataSource(const RssFeedRemoteDataSource &) = delete;
    RssFeedRemoteDataSource &operator=(const RssFeedRemoteDataSource &) = delete;

    // Status 200 only; another status throws "Failed to load RSS feed: <status>",
    // a timeout RssFeedTimeoutError, a failed request RssFeedRequestError with
    // the network's text, an unreadable body RssFeedFormatError.
    [[nodiscard]] QCoro::Task<QList<RssFeedItemModel>> fetchFeed(QString feedUrl);

    // The items of an RSS document, decoded with the charset the content type
    // names, else as the document itself declares (UTF-8 when it does not).
    // Throws RssFeedFormatError when the body is not an RSS document.
    [[nodiscard]] static QList<RssFeedItemModel> parseFeed(const QByteArray &body, const QString &contentType);

private:
    QNetworkAccessManager &m_network;
    std::chrono::milliseconds m_timeout;
    // The replies of the fetches still waiting, shared with those fetches.
    std::shared_ptr<QList<QPointer<QNetworkReply>>> m_waiting = std::make_shared<QList<QPointer<QNetworkReply>>>();
};

} // namespace hortana::infrastructure
