// The market board in the cloud table "market_entries", read with each
// entry's author; entries of users the signed-in user blocked are left out.
#pragma once

#include "domain/repositories/market_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/blocked_users/blocked_users_helper.h"

namespace hortana::infrastructure {

class MarketRepositoryImpl final : public domain::MarketRepository
{
public:
    explicit MarketRepositoryImpl(CloudService &cloud) : m_cloud(cloud), m_blocked(cloud) {}

    // Newest first; the blocked authors are removed after the limit.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::MarketEntryWithUser>>> getLatestMarketEntries(
        int count) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::MarketEntryWithUser>>> loadAllEntries() override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::MarketEntryWithUser>>> loadMarketEntriesWithUser(
        bool isOffer) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::MarketEntryWithUser>>> loadMarketEntriesWithUserOnlyEvents(
        bool isOffer) override;
    // Fails with "Market entry not found" or "Market entry is from a blocked user".
    [[nodiscard]] QCoro::Task<domain::Result<domain::MarketEntryWithUser>> fetchEntry(QString entryId) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> insertEntry(domain::MarketEntry entry) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateEntry(domain::MarketEntry entry) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteEntry(QString entryId) override;

private:
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::MarketEntryWithUser>>> readList(CloudQuery query);

    CloudService &m_cloud;
    BlockedUsersHelper m_blocked;
};

} // namespace hortana::infrastructure
