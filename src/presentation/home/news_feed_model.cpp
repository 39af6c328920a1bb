// The news panel's feed.
#include "presentation/home/news_feed_model.h"

#include "app/i18n/localization.h"
#include "app/platform/url_opener.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"

#include <QLocale>

#include <utility>

namespace hortana::presentation {

namespace {

// Whether the feed's failure has been logged since it last loaded, in this run.
bool &feedFailureLogged()
{
    // A function-local static is created on first use and then shared by all models in the
    // process, so the flag outlives a single panel. The reference returned lets the state handler
    // both test and reset it.
    static bool logged = false;
    return logged;
}

// Empty means that no override is installed and a new model builds its sources from the running
// app.
std::optional<NewsFeedModel::Sources> &installedFeedSources()
{
    static std::optional<NewsFeedModel::Sources> sources;
    return sources;
}

// Collects what the running app offers. Without a startup object the blog address stays empty and
// `bloc` stays unset, which the model reads as having no feed state.
NewsFeedModel::Sources feedAppSources()
{
    NewsFeedModel::Sources sources;
    app::AppStartup *startup = app::AppStartup::instance();
    if (startup) {
        sources.blogUrl = startup->config().blogUrl;
        if (startup->services().isRegistered<application::RssFeedBloc>())
            sources.bloc = [startup] { return startup->services().get<application::RssFeedBloc>(); };
    }
    sources.localeTag = [] {
        const app::Localization *localization = app::Localization::instance();
        return localization ? localization->locale() : QString();
    };
    // The opener returns an optional, and this turns "no value" into true and any value into
    // false.
    sources.openUrl = [](const QString &address) { return !app::openUrlSafe(address).has_value(); };
    return sources;
}

} // namespace

// The sources are copied once, here, so a later setDefaultSources() affects models created
// afterwards and not this one.
NewsFeedModel::NewsFeedModel(QObject *parent)
    : QObject(parent), m_sources(installedFeedSources() ? *installedFeedSources() : feedAppSources())
{
    if (m_sources.bloc)
        m_bloc = m_sources.bloc();
    if (m_bloc)
        connect(m_bloc.get(), &application::StateHolder::stateChanged, this, [this] {
            const application::RssFeedState &state = m_bloc->state();
            if (const auto *error = std::get_if<application::RssFeedError>(&state)) {
                // Each home page has a panel of its own: a feed that stays out of reach is
                // logged once, not every time the page is shown.
                if (!std::exchange(feedFailureLogged(), true))
                    domain::logger.warning(u"The news feed could not be loaded: "_qs + error->message);
                // failed() goes out on each error state, also when the log line was skipped, and
                // before feedChanged().
                emit failed(error->message);
            } else if (std::holds_alternative<application::RssFeedLoaded>(state)) {
                // A successful load re-arms the log, so an error after it is written again.
                feedFailureLogged() = false;
            }
            emit feedChanged();
        });
}

NewsFeedModel::~NewsFeedModel()
{
    // The state belongs to this panel alone.
    if (m_bloc)
        m_bloc->close();
}

void NewsFeedModel::setDefaultSources(std::optional<Sources> sources)
{
    installedFeedSources() = std::move(sources);
}

// The tag is compared whole: "de" gives "<blog>/category/de/feed/", while "de_AT" or "fr" falls
// through to "<blog>/category/app/feed/".
QString NewsFeedModel::feedUrl(const QString &blogUrl, const QString &localeTag)
{
    QString base = blogUrl;
    // The paths below start without a slash, so the base must end in exactly one separator whether
    // or not the configured address has it.
    if (!base.endsWith(u'/'))
        base.append(u'/');
    if (localeTag == u"de")
        return base + u"category/de/feed/"_qs;
    if (localeTag == u"en")
        return base + u"category/en/feed/"_qs;
    return base + u"category/app/feed/"_qs;
}

QString NewsFeedModel::dateText(const QDateTime &date)
{
    // The C locale keeps the month names English whatever language the app runs in.
    return QLocale::c().toString(date, u"MMM dd, yyyy"_qs);
}

// Maps the variant's current alternative to a name; without a feed state, or for an alternative
// not tested here, the answer is "initial".
QString NewsFeedModel::state() const
{
    if (!m_bloc)
        return u"initial"_qs;
    const application::RssFeedState &state = m_bloc->state();
    if (std::holds_alternative<application::RssFeedLoading>(state))
        return u"loading"_qs;
    if (std::holds_alternative<application::RssFeedLoaded>(state))
        return u"loaded"_qs;
    if (std::holds_alternative<application::RssFeedError>(state))
        return u"error"_qs;
    return u"initial"_qs;
}

int NewsFeedModel::itemCount() const
{
    // get_if yields null for any other alternative, so the count is 0 while loading and after an
    // error, not the count of the previous list.
    const auto *loaded = m_bloc ? std::get_if<application::RssFeedLoaded>(&m_bloc->state()) : nullptr;
    return loaded ? int(loaded->items.size()) : 0;
}

QVariantMap NewsFeedModel::firstItem() const
{
    const auto *loaded = m_bloc ? std::get_if<application::RssFeedLoaded>(&m_bloc->state()) : nullptr;
    if (!loaded || loaded->items.isEmpty())
        return {};
    const domain::RssFeedItem &item = loaded->items.first();
    return {{u"title"_qs, item.title},
            {u"link"_qs, item.link},
            {u"description"_qs, item.description},
            {u"date"_qs, dateText(item.publicationDate)}};
}

QString NewsFeedModel::localeTag() const
{
    const QString tag = m_sources.localeTag ? m_sources.localeTag() : QString();
    // "app" has no branch of its own in feedUrl(), so it leads to the general feed.
    return tag.isEmpty() ? u"app"_qs : tag;
}

void NewsFeedModel::start()
{
    fetch(feedUrl(m_sources.blogUrl, localeTag()));
}

void NewsFeedModel::refresh()
{
    // Keeps the part before the first underscore: "en_GB" becomes "en", and a tag without an
    // underscore stays whole.
    fetch(feedUrl(m_sources.blogUrl, localeTag().section(u'_', 0, 0)));
}

void NewsFeedModel::fetch(const QString &url)
{
    // Stored even when there is no feed state to ask, so lastUrl shows the address that was
    // requested.
    m_lastUrl = url;
    if (m_bloc)
        m_bloc->add(application::FetchFeedEvent{url});
    // lastUrl has changed here by itself; the state handler signals again when the feed's state
    // moves.
    emit feedChanged();
}

void NewsFeedModel::openFirstLink() const
{
    const QVariantMap item = firstItem();
    if (m_sources.openUrl)
        m_sources.openUrl(item.value(u"link"_qs).toString());
}

} // namespace hortana::presentation
