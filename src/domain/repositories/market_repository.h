// The market board: entries with their authors, without the users the
// signed-in user blocked.
#pragma once

#include "domain/community/market_entry.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class MarketRepository
{
public:
    virtual ~MarketRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<QList<MarketEntryWithUser>>> getLatestMarketEntries(int count) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<MarketEntryWithUser>>> loadAllEntries() = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<MarketEntryWithUser>>> loadMarketEntriesWithUser(bool isOffer) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<MarketEntryWithUser>>> loadMarketEntriesWithUserOnlyEvents(
        bool isOffer) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<MarketEntryWithUser>> fetchEntry(QString entryId) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> insertEntry(MarketEntry entry) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> updateEntry(MarketEntry entry) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> deleteEntry(QString entryId) = 0;
};

} // namespace hortana::domain
