// The news feed bloc.
#include "application/feed/rss_feed_bloc.h"

#include "domain/core/feed_failure.h"

#include <QPointer>

namespace hortana::application {

// Turns each fetch event into a loading state followed by the loaded items or an error text chosen
// by the type of the failure.
QString RssFeedBloc::errorMessage(const domain::FailurePtr &failure) const
{
    if (domain::isFailure<domain::FeedFormatFailure>(failure))
        return u"Invalid RSS feed format"_qs;
    if (domain::isFailure<domain::FeedTimeoutFailure>(failure))
        return u"Request timed out"_qs;
    // Only this case adds the failure's own message, after the translated key or, without a
    // translator, the bare key.
    if (const auto *request = domain::failureAs<domain::FeedRequestFailure>(failure)) {
        const QString key = u"tFAILED_TO_FETCH_FEED"_qs;
        return (m_translate ? m_translate(key, {}) : key) + u' ' + request->message();
    }
    return u"An unexpected error occurred"_qs;
}

QCoro::Task<> RssFeedBloc::onEvent(FetchFeedEvent event)
{
    // Replaces items shown earlier, so a failed fetch does not bring them back.
    emitState(RssFeedLoading{});
    QPointer<RssFeedBloc> self(this);
    domain::Result<QList<domain::RssFeedItem>> items = co_await m_getFeed->call(std::move(event.url));
    if (!self)
        co_return;
    if (!items) {
        emitState(RssFeedError{errorMessage(items.error())});
        co_return;
    }
    emitState(RssFeedLoaded{std::move(*items)});
}

} // namespace hortana::application
