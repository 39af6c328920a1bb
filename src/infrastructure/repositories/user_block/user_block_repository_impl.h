// The blocked-users list over the block data source.
#pragma once

#include "domain/repositories/user_block_repository.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"

namespace hortana::infrastructure {

// Implements the domain's block list interface on the Supabase data source, which it holds by
// reference and does not own, so that source must outlive this object and both must outlive a call
// that is still being awaited.
class UserBlockRepositoryImpl final : public domain::UserBlockRepository
{
public:
    explicit UserBlockRepositoryImpl(UserBlockSupabaseDataSource &dataSource) : m_dataSource(dataSource) {}

    [[nodiscard]] QCoro::Task<domain::Result<QStringList>> getBlockedUserIds() override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> unblockUser(QString blockedUserId) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> blockUser(QString blockedUserId, bool isReported, bool isSpam) override;

private:
    UserBlockSupabaseDataSource &m_dataSource;
};

} // namespace hortana::infrastructure
