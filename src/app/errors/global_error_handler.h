// The end point of every error no caller handles: sorts, logs, and switches
// the UI to the crash screen when fatal errors pile up.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

namespace hortana::app {

class GlobalErrorHandler final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool crashed READ crashed NOTIFY crashedChanged)
    Q_PROPERTY(QString crashLine READ crashLine NOTIFY crashedChanged)
    Q_PROPERTY(QString crashDetails READ crashDetails NOTIFY crashedChanged)

public:
    enum class Sort { transientRealtime, fatal, expectedOffline, error };
    Q_ENUM(Sort)

    static constexpr int fatalLimit = 3;
    static constexpr qint64 fatalWindowMs = 30000;

    // `isOffline` tells whether the app currently has no connection.
    explicit GlobalErrorHandler(std::function<bool()> isOffline = {}, QObject *parent = nullptr);

    // The texts that mean the app cannot go on; one list, one place.
    [[nodiscard]] static const QStringList &fatalMarkers();
    [[nodiscard]] Sort sort(const QString &error) const;

    // Takes one uncaught error; returns how it was sorted.
    Sort handle(const QString &error, const QString &stack = {});

    [[nodiscard]] bool crashed() const { return m_crashed; }
    [[nodiscard]] QString crashLine() const { return m_crashLine; }
    [[nodiscard]] QString crashDetails() const { return m_crashDetails; }
    // Leaves the crash screen (the UI root is rebuilt by its owner).
    Q_INVOKABLE void clearCrash();

    // The process-wide handler the UI root reads (set by start-up).
    static GlobalErrorHandler *instance();
    static void setInstance(GlobalErrorHandler *handler);

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void crashedChanged();

private:
    std::function<bool()> m_isOffline;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    QList<QDateTime> m_recentFatal;
    bool m_crashed = false;
    QString m_crashLine;
    QString m_crashDetails;
};

} // namespace hortana::app
