// The check whether the rank the usage time of this installation has reached is to be
// announced: once per check, never the first rank, only the highest of several new ones;
// the rank's index is stored as celebrated once its dialog closes, or at once when it
// cannot be shown.
#pragma once

#include "domain/core/text_lookup.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class RankCheck : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The announcement on screen now: its rank's index, -1 for none.
    Q_PROPERTY(int pendingIndex READ pendingIndex NOTIFY pendingChanged)

public:
    // The usage minutes of this installation and the last celebrated rank index.
    struct Backend
    {
        std::function<std::optional<qint64>()> usageMinutes;
        std::function<std::optional<qint64>()> lastAwardRank;
        std::function<void(qint64 index)> setLastAwardRank;
        domain::TextLookup text;
    };

    static constexpr auto usageTimeKey = "usage_time";
    static constexpr auto lastAwardRankKey = "last_award_rank";
    // No check runs below an hour of use.
    static constexpr qint64 minimumMinutes = 60;

    explicit RankCheck(QObject *parent = nullptr);
    ~RankCheck() override;

    // A test's backend; none: the app's preferences again.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] int pendingIndex() const { return m_pending; }

    // Reads the usage time and asks for the dialog (`announce`) when a new rank is due.
    Q_INVOKABLE void run();
    // The same once the current frame is done; nothing when this check is gone by then.
    Q_INVOKABLE void runAfterFrame();
    // The same for a given number of minutes.
    Q_INVOKABLE void checkAndShowAward(qint64 usageMinutes);
    // The announced dialog has closed, or could not be shown: its rank is celebrated.
    Q_INVOKABLE void finish();

signals:
    void announce(const QString &title, const QString &body, const QString &image);
    void pendingChanged();

private:
    Backend m_backend;
    int m_pending = -1;
};

} // namespace hortana::presentation
