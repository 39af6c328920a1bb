// The market board in the cloud table "market_entries", read with each
// entry's author; entries of users the signed-in user blocked are left out.
#include "infrastructure/repositories/market/market_repository_impl.h"

#include "domain/core/db_failure.h"

namespace hortana::infrastructure {

using domain::MarketEntry;
using domain::MarketEntryWithUser;
using domain::Result;
using Json = CloudService::Json;

namespace {

const QString Table = QStringLiteral("market_entries");
// Another user's row of "users" is not readable: the author comes from its public view.
const QString WithAuthorName = QStringLiteral("*, users:users_public(nickname, avatar_url)");
const QString WithAuthor = WithAuthorName;
const QString notWritten = QStringLiteral("no such entry, or not yours to change");

auto failure(const QString &message)
{
    return domain::fail<domain::UnexpectedWithMessageFailure>(message);
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

QString authorOf(const MarketEntryWithUser &entry)
{
    return entry.userId;
}

} // namespace

QCoro::Task<Result<QList<MarketEntryWithUser>>> MarketRepositoryImpl::readList(CloudQuery query)
{
    try {
        const Json rows = co_await m_cloud.list(query.order(u"created_at"_qs, false));
        QList<MarketEntryWithUser> entries;
        for (const Json &row : rows)
            entries.append(MarketEntryWithUser::fromJson(row));
        const QStringList blocked = co_await m_blocked.getBlockedUserIds();
        co_return withoutBlocked(entries, blocked, authorOf);
    } catch (const std::exception &error) {
        co_return failure(errorText(error));
    }
}

QCoro::Task<Result<QList<MarketEntryWithUser>>> MarketRepositoryImpl::getLatestMarketEntries(int count)
{
    co_return co_await readList(CloudQuery::from(Table).select(WithAuthorName).limit(count));
}

QCoro::Task<Result<QList<MarketEntryWithUser>>> MarketRepositoryImpl::loadAllEntries()
{
    co_return co_await readList(CloudQuery::from(Table).select(WithAuthor));
}

QCoro::Task<Result<QList<MarketEntryWithUser>>> MarketRepositoryImpl::loadMarketEntriesWithUser(bool isOffer)
{
    co_return co_await readList(CloudQuery::from(Table).select(WithAuthor).eq(u"is_offer"_qs, isOffer));
}

QCoro::Task<Result<QList<MarketEntryWithUser>>> MarketRepositoryImpl::loadMarketEntriesWithUserOnlyEvents(
    bool isOffer)
{
    co_return co_await readList(
        CloudQuery::from(Table).select(WithAuthor).eq(u"category"_qs, u"event"_qs).eq(u"is_offer"_qs, isOffer));
}

QCoro::Task<Result<MarketEntryWithUser>> MarketRepositoryImpl::fetchEntry(QString entryId)
{
    try {
        const std::optional<Json> row = co_await m_cloud.maybeSingle(
            CloudQuery::from(Table).select(WithAuthorName).eq(u"id"_qs, entryId));
        if (!row)
            co_return failure(u"Market entry not found"_qs);
        const MarketEntryWithUser entry = MarketEntryWithUser::fromJson(*row);
        const QStringList blocked = co_await m_blocked.getBlockedUserIds();
        if (blocked.contains(entry.userId))
            co_return failure(u"Market entry is from a blocked user"_qs);
        co_return entry;
    } catch (const std::exception &error) {
        co_return failure(errorText(error));
    }
}

QCoro::Task<domain::UnitResult> MarketRepositoryImpl::insertEntry(MarketEntry entry)
{
    try {
        co_await m_cloud.execute(CloudQuery::from(Table).insert(entry.toJson()));
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(u"Fehler beim Einfügen des Market-Eintrags: "_qs + errorText(error));
    }
}

QCoro::Task<domain::UnitResult> MarketRepositoryImpl::updateEntry(MarketEntry entry)
{
    try {
        // The row-level rules skip a row the caller may not change without an error: no row
        // back means nothing was written.
        const Json changed =
            co_await m_cloud.list(CloudQuery::from(Table).update(entry.toJson()).eq(u"id"_qs, entry.id).select(u"id"_qs));
        if (changed.empty())
            co_return failure(u"Fehler beim Aktualisieren des Market-Eintrags: "_qs + notWritten);
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(u"Fehler beim Aktualisieren des Market-Eintrags: "_qs + errorText(error));
    }
}

QCoro::Task<domain::UnitResult> MarketRepositoryImpl::deleteEntry(QString entryId)
{
    try {
        const Json removed =
            co_await m_cloud.list(CloudQuery::from(Table).remove().eq(u"id"_qs, entryId).select(u"id"_qs));
        if (removed.empty())
            co_return failure(u"Fehler beim Löschen des Market-Eintrags: "_qs + notWritten);
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(u"Fehler beim Löschen des Market-Eintrags: "_qs + errorText(error));
    }
}

} // namespace hortana::infrastructure
