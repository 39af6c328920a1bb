// One photo from the web through a disk cache keyed by a cache key (photo addresses
// carry signing tokens that change; the key does not), stored no larger than drawn.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace hortana::presentation {

class CachedPhotoLookup : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString cacheKey READ cacheKey WRITE setCacheKey NOTIFY requestChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl WRITE setImageUrl NOTIFY requestChanged)
    // The longest side the stored copy may have, in pixels (0: as it comes).
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY requestChanged)
    // "pending", "ready" or "error".
    Q_PROPERTY(QString status READ status NOTIFY resultChanged)
    Q_PROPERTY(QUrl file READ file NOTIFY resultChanged)

public:
    explicit CachedPhotoLookup(QObject *parent = nullptr);

    [[nodiscard]] QString cacheKey() const { return m_cacheKey; }
    void setCacheKey(const QString &key);
    [[nodiscard]] QString imageUrl() const { return m_imageUrl; }
    void setImageUrl(const QString &url);
    [[nodiscard]] int limit() const { return m_limit; }
    void setLimit(int limit);
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QUrl file() const { return m_file; }

    // Where the cache keeps its files (tests point it at their own folder).
    static void setCacheFolder(const QString &folder);
    [[nodiscard]] static QString cacheFolder();
    // The cached file of a key at a limit (it may not exist yet).
    [[nodiscard]] static QString cachedPath(const QString &cacheKey, int limit);
    // An address fit for a log line: no query, so no signing token.
    [[nodiscard]] static QString loggable(const QString &address);

    void apply(int generation, bool ok, const QString &path);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void requestChanged();
    void resultChanged();

private:
    void start();

    QString m_cacheKey;
    QString m_imageUrl;
    int m_limit = 0;
    QString m_status = QStringLiteral("pending");
    QUrl m_file;
    int m_generation = 0;
    bool m_scheduled = false;
    bool m_complete = false;
};

} // namespace hortana::presentation
