// The desktop update check: reads the release feed (an appcast: one item per release with
// its version, build, notes and download page), compares the newest release with the
// installed one, and checks again on a timer. It downloads and runs nothing: a newer
// release is only reported, for the user to fetch from its download page.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <expected>
#include <functional>
#include <optional>

namespace hortana::services {

struct AppcastItem
{
    QString version; // "1.5.0"
    QString build; // "31"
    QString notes;
    QUrl downloadPage;
    bool operator==(const AppcastItem &) const = default;
};

// What one check found.
struct UpdateCheck
{
    enum class Kind { failed, upToDate, available };
    Kind kind = Kind::failed;
    std::optional<AppcastItem> newest;
    QString error;
};

class DesktopUpdater final : public QObject
{
    Q_OBJECT

public:
    // The feed's bytes, or the reason it could not be read.
    struct FeedAnswer
    {
        std::optional<QByteArray> body;
        QString error;
    };
    using Fetch = std::function<QCoro::Task<FeedAnswer>(QUrl feed)>;

    // `installedVersion` and `installedBuild` as compiled in; `fetch` none: over HTTP.
    DesktopUpdater(QString installedVersion, QString installedBuild, Fetch fetch = {}, QObject *parent = nullptr);

    void setFeedUrl(const QUrl &feed) { m_feed = feed; }
    [[nodiscard]] QUrl feedUrl() const { return m_feed; }
    // Checks on its own every `seconds` from now on.
    void setScheduledCheckInterval(int seconds);
    [[nodiscard]] int scheduledCheckInterval() const { return m_timer.interval() / 1000; }

    // Reads the feed now; its outcome also goes out as one of the signals below.
    QCoro::Task<UpdateCheck> checkForUpdates();

    // The releases of `feed`, in the feed's order; an error for a document that is no feed.
    [[nodiscard]] static std::expected<QList<AppcastItem>, QString> parseAppcast(const QByteArray &feed);
    // Below, equal to or above 0 as release `a` is older than, the same as or newer than `b`
    // (dotted versions by their numbers, then the build numbers).
    [[nodiscard]] static int compareReleases(const QString &versionA, const QString &buildA, const QString &versionB,
                                             const QString &buildB);

signals:
    void checking(const QUrl &feed);
    void updateAvailable(const hortana::services::AppcastItem &item);
    void noUpdateAvailable(const QString &installed);
    void failed(const QString &error);

private:
    QString m_installedVersion;
    QString m_installedBuild;
    Fetch m_fetch;
    QUrl m_feed;
    QTimer m_timer;
};

} // namespace hortana::services
