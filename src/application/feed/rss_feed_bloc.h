// The home page's news panel: the items of one feed, or why they could not be read.
#pragma once

#include "application/core/state_holder.h"
#include "domain/core/text_lookup.h"
#include "domain/usecases/get_feed.h"

#include <memory>
#include <variant>

namespace hortana::application {

struct RssFeedInitial
{
    bool operator==(const RssFeedInitial &) const = default;
};
struct RssFeedLoading
{
    bool operator==(const RssFeedLoading &) const = default;
};
struct RssFeedLoaded
{
    QList<domain::RssFeedItem> items;
    bool operator==(const RssFeedLoaded &) const = default;
};
struct RssFeedError
{
    QString message;
    bool operator==(const RssFeedError &) const = default;
};
using RssFeedState = std::variant<RssFeedInitial, RssFeedLoading, RssFeedLoaded, RssFeedError>;

struct FetchFeedEvent
{
    QString url;
};

class RssFeedBloc final : public Bloc<FetchFeedEvent, RssFeedState>
{
    Q_OBJECT

public:
    RssFeedBloc(std::shared_ptr<domain::GetFeed> getFeed, domain::TextLookup translate, QObject *parent = nullptr)
        : Bloc(RssFeedInitial{}, parent)
        , m_getFeed(std::move(getFeed))
        , m_translate(std::move(translate))
    {
    }

    // The message an error state shows for a failed read.
    [[nodiscard]] QString errorMessage(const domain::FailurePtr &failure) const;

protected:
    QCoro::Task<> onEvent(FetchFeedEvent event) override;

private:
    std::shared_ptr<domain::GetFeed> m_getFeed;
    domain::TextLookup m_translate;
};

} // namespace hortana::application
