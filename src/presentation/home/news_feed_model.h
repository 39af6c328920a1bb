// The home page's news: a news-feed state of its own for the panel's lifetime, the feed
// address by locale, the newest article as the card shows it, and opening its link.
#pragma once

#include "application/feed/rss_feed_bloc.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class SnackBarQueue;
}

namespace hortana::presentation {

class NewsFeedModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "initial", "loading", "loaded" or "error".
    Q_PROPERTY(QString state READ state NOTIFY feedChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY feedChanged)
    // The newest article: {title, link, description, date}; empty without one.
    Q_PROPERTY(QVariantMap firstItem READ firstItem NOTIFY feedChanged)
    // The address the last fetch read.
    Q_PROPERTY(QString lastUrl READ lastUrl NOTIFY feedChanged)

public:
    struct Sources
    {
        std::function<std::shared_ptr<application::RssFeedBloc>()> bloc;
        QString blogUrl;
        // The current locale's tag ("de", "en_GB"); empty when no localisation is running.
        std::function<QString()> localeTag;
        std::function<bool(const QString &address)> openUrl;
    };

    explicit NewsFeedModel(QObject *parent = nullptr);
    ~NewsFeedModel() override;

    static void setDefaultSources(std::optional<Sources> sources);

    // The feed below `blogUrl` for a locale tag: "de" and "en" have their own, any other the general one.
    [[nodiscard]] static QString feedUrl(const QString &blogUrl, const QString &localeTag);
    // A publication date as the card writes it ("Mar 05, 2026").
    [[nodiscard]] static QString dateText(const QDateTime &date);

    [[nodiscard]] QString state() const;
    [[nodiscard]] int itemCount() const;
    [[nodiscard]] QVariantMap firstItem() const;
    [[nodiscard]] QString lastUrl() const { return m_lastUrl; }

    // Fetches the feed of the locale's full tag (when the panel opens).
    Q_INVOKABLE void start();
    // Fetches the feed of the locale's language code (a pull to refresh).
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openFirstLink() const;

signals:
    void feedChanged();
    // Each error state, with the message to show.
    void failed(const QString &message);

private:
    void fetch(const QString &url);
    [[nodiscard]] QString localeTag() const;

    Sources m_sources;
    std::shared_ptr<application::RssFeedBloc> m_bloc;
    QString m_lastUrl;
};

} // namespace hortana::presentation
