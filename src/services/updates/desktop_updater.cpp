// Reading the release feed and comparing releases.
#include "services/updates/desktop_updater.h"

#include "infrastructure/cloud/cloud_http_client.h"

#include <QVersionNumber>
#include <QXmlStreamReader>

namespace hortana::services {

namespace {

// The feed over HTTP; an answer other than 2xx is a failure.
QCoro::Task<DesktopUpdater::FeedAnswer> fetchOverHttp(QUrl feed)
{
    infrastructure::CloudHttpClient http;
    infrastructure::CloudHttpRequest request;
    request.method = "GET";
    request.url = feed;
    const infrastructure::CloudHttpResponse answer = co_await http.send(std::move(request));
    // A status of 0 is reported as no answer at all, any other failure with its number, such as
    // "HTTP 404".
    if (!answer.ok())
        co_return DesktopUpdater::FeedAnswer{std::nullopt, answer.status == 0 ? QStringLiteral("no answer")
                                                                            : QStringLiteral("HTTP %1").arg(answer.status)};
    co_return DesktopUpdater::FeedAnswer{answer.body, QString()};
}

} // namespace

DesktopUpdater::DesktopUpdater(QString installedVersion, QString installedBuild, Fetch fetch, QObject *parent)
    : QObject(parent),
      m_installedVersion(std::move(installedVersion)),
      m_installedBuild(std::move(installedBuild)),
      m_fetch(fetch ? std::move(fetch) : Fetch(&fetchOverHttp))
{
    // The task is dropped on purpose: a QCoro task starts at once and runs on without an owner,
    // and the outcome reaches listeners through the signals.
    connect(&m_timer, &QTimer::timeout, this, [this] { (void)checkForUpdates(); });
}

void DesktopUpdater::setScheduledCheckInterval(int seconds)
{
    // The product is an int, so `seconds` must stay at or below 2147483. Starting a running timer
    // restarts its countdown, and the first check comes one full interval later, not at once.
    m_timer.setInterval(seconds * 1000);
    m_timer.start();
}

QCoro::Task<UpdateCheck> DesktopUpdater::checkForUpdates()
{
    // The updater may be destroyed while the feed is awaited. The guard and the copies of the URL
    // and the fetch function live in the coroutine's frame, so they outlast it.
    QPointer<DesktopUpdater> self(this);
    const QUrl feed = m_feed;
    auto fetch = m_fetch;
    emit checking(feed);
    const FeedAnswer answer = co_await fetch(feed);
    UpdateCheck check;
    // No member may be touched and no signal sent once the object is gone; the caller gets the
    // default result, `failed` with an empty error.
    if (!self)
        co_return check;
    const std::expected<QList<AppcastItem>, QString> releases =
        answer.body ? parseAppcast(*answer.body) : std::unexpected(answer.error);
    if (!releases) {
        check.error = releases.error();
        emit failed(check.error);
        co_return check;
    }
    for (const AppcastItem &item : *releases) {
        // The whole list is searched, so the feed's order does not matter; of equal releases the
        // first one stays.
        if (!check.newest || compareReleases(item.version, item.build, check.newest->version, check.newest->build) > 0)
            check.newest = item;
    }
    // A feed without usable releases leaves `newest` empty and counts as up to date, not as a
    // failure.
    if (check.newest && compareReleases(check.newest->version, check.newest->build, m_installedVersion,
                                        m_installedBuild) > 0) {
        check.kind = UpdateCheck::Kind::available;
        emit updateAvailable(*check.newest);
    } else {
        check.kind = UpdateCheck::Kind::upToDate;
        emit noUpdateAvailable(m_installedVersion + u'+' + m_installedBuild);
    }
    co_return check;
}

std::expected<QList<AppcastItem>, QString> DesktopUpdater::parseAppcast(const QByteArray &feed)
{
    QXmlStreamReader xml(feed);
    QList<AppcastItem> items;
    std::optional<AppcastItem> item;
    bool sawChannel = false;
    // `item` holds a value only between an item's start and end tags, so the channel's own link
    // and description are passed over. Names are compared without their namespace prefix.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"channel") {
                sawChannel = true;
            } else if (name == u"item") {
                item = AppcastItem{};
            } else if (item && name == u"enclosure") {
                // The release's numbers may stand on its enclosure instead of in elements of their own.
                for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                    // Attributes fill only what is still empty, while elements overwrite, so an
                    // element's value wins whichever comes first.
                    if (attribute.name() == u"version" && item->build.isEmpty())
                        item->build = attribute.value().toString().trimmed();
                    else if (attribute.name() == u"shortVersionString" && item->version.isEmpty())
                        item->version = attribute.value().toString().trimmed();
                }
            } else if (item && name == u"version") {
                item->build = xml.readElementText().trimmed();
            } else if (item && name == u"shortVersionString") {
                item->version = xml.readElementText().trimmed();
            } else if (item && name == u"description") {
                // By default readElementText raises an error on a child element, which fails the
                // whole feed; markup in the notes has to be escaped or in CDATA.
                item->notes = xml.readElementText().trimmed();
            } else if (item && name == u"link") {
                // Only a web page is opened: the feed must not point the app at a file or a program.
                const QUrl page(xml.readElementText().trimmed());
                // With another scheme, such as file, the release is kept but its download page
                // stays empty.
                if (page.isValid() && (page.scheme() == u"https" || page.scheme() == u"http"))
                    item->downloadPage = page;
            }
        } else if (xml.isEndElement() && xml.name() == u"item" && item) {
            // A release without a version says nothing to compare.
            if (!item->version.isEmpty())
                items.append(*item);
            item.reset();
        }
    }
    // The loop also ends on a parse error, so this check must follow it; releases read up to then
    // are discarded.
    if (xml.hasError())
        return std::unexpected(QStringLiteral("feed unreadable: ") + xml.errorString());
    if (!sawChannel)
        return std::unexpected(QStringLiteral("feed has no channel"));
    return items;
}

int DesktopUpdater::compareReleases(const QString &versionA, const QString &buildA, const QString &versionB,
                                    const QString &buildB)
{
    // "1.4" and "1.4.0" name the same release.
    const int byVersion = QVersionNumber::compare(QVersionNumber::fromString(versionA).normalized(),
                                                  QVersionNumber::fromString(versionB).normalized());
    if (byVersion != 0)
        return byVersion;
    // Reached only for equal versions: 1.10 beats 1.9 whatever the builds, while 1.5.0 with build
    // 31 beats 1.5 with build 30. An empty or non-numeric build counts as 0.
    return buildA.toLongLong() < buildB.toLongLong() ? -1 : buildA.toLongLong() > buildB.toLongLong() ? 1 : 0;
}

} // namespace hortana::services
