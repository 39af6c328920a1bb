// The rank announcement check.
#include "presentation/user_ranks/rank_check.h"

#include "app/i18n/localization.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/app_state_access.h"
#include "services/statistics/user_rank_progress.h"

#include <QTimer>

namespace hortana::presentation {

namespace {

// One slot for the whole process. Each check copies it when constructed, so install() reaches the
// checks made afterwards and leaves existing ones as they are.
std::optional<RankCheck::Backend> &installedRankBackend()
{
    static std::optional<RankCheck::Backend> backend;
    return backend;
}

RankCheck::Backend rankAppBackend()
{
    RankCheck::Backend backend;
    // Held weakly, so a check does not keep the store alive. Once the store is gone, reads give
    // nothing and writes are dropped.
    const std::weak_ptr<infrastructure::KeyValueStore> store = appService<infrastructure::KeyValueStore>();
    backend.usageMinutes = [store]() -> std::optional<qint64> {
        const auto s = store.lock();
        return s ? s->getInt(QString::fromLatin1(RankCheck::usageTimeKey)) : std::nullopt;
    };
    backend.lastAwardRank = [store]() -> std::optional<qint64> {
        const auto s = store.lock();
        return s ? s->getInt(QString::fromLatin1(RankCheck::lastAwardRankKey)) : std::nullopt;
    };
    backend.setLastAwardRank = [store](qint64 index) {
        if (const auto s = store.lock())
            s->setInt(QString::fromLatin1(RankCheck::lastAwardRankKey), index);
    };
    backend.text = [](const QString &key, const QVariantMap &args) {
        app::Localization *localization = app::Localization::instance();
        // Without a localization the key itself is shown.
        return localization ? localization->translations().text(key, args) : key;
    };
    return backend;
}

} // namespace

RankCheck::RankCheck(QObject *parent)
    : QObject(parent), m_backend(installedRankBackend() ? *installedRankBackend() : rankAppBackend())
{
}

RankCheck::~RankCheck()
{
    // A dialog that never got to close still counts as shown.
    if (m_pending >= 0 && m_backend.setLastAwardRank)
        m_backend.setLastAwardRank(m_pending);
}

void RankCheck::install(std::optional<Backend> backend)
{
    installedRankBackend() = std::move(backend);
}

void RankCheck::run()
{
    // An unreadable or missing usage time counts as 0 and ends here; 59 minutes do too, 60 go on.
    // checkAndShowAward() called directly has no such minimum.
    const qint64 minutes = m_backend.usageMinutes ? m_backend.usageMinutes().value_or(0) : 0;
    if (minutes >= minimumMinutes)
        checkAndShowAward(minutes);
}

void RankCheck::runAfterFrame()
{
    // Passing `this` as the context cancels the call when the check is destroyed first.
    QTimer::singleShot(0, this, &RankCheck::run);
}

void RankCheck::checkAndShowAward(qint64 usageMinutes)
{
    // A second announcement would overwrite the pending index, and the first rank would not be
    // stored as celebrated.
    if (m_pending >= 0)
        return;
    const std::optional<qint64> last = m_backend.lastAwardRank ? m_backend.lastAwardRank() : std::nullopt;
    const domain::TextLookup texts =
        m_backend.text ? m_backend.text : domain::TextLookup([](const QString &key, const QVariantMap &) { return key; });
    const std::optional<services::RankAnnouncement> due = services::rankAnnouncement(usageMinutes, last, texts);
    if (!due)
        return;
    // Set before `announce`, so a handler that cannot show the dialog may call finish() at once
    // and still find the rank pending. Nothing is stored yet.
    m_pending = due->rankIndex;
    emit pendingChanged();
    emit announce(due->title, due->body, due->image);
}

void RankCheck::finish()
{
    if (m_pending < 0)
        return;
    // Cleared before storing, so a repeated finish() or the destructor does not write the rank
    // again. With 3 pending, 3 is stored once and the pending index is -1 when the signal goes
    // out.
    const int index = m_pending;
    m_pending = -1;
    if (m_backend.setLastAwardRank)
        m_backend.setLastAwardRank(index);
    emit pendingChanged();
}

} // namespace hortana::presentation
