// The cloud's plant of the day passed through.
#include "infrastructure/repositories/day_plants/day_plants_multisource_repository_impl.h"

#include "domain/core/db_failure.h"

namespace hortana::infrastructure {

// The remote repository is held by reference and not owned, so it must outlive this object.
DayPlantsMultisourceRepositoryImpl::DayPlantsMultisourceRepositoryImpl(domain::DayPlantsRepository &remote,
                                                                       QObject *parent)
    : domain::DayPlantsMultiSourceRepository(parent), m_remote(remote)
{
}

QCoro::Task<domain::Result<domain::DayPlant>> DayPlantsMultisourceRepositoryImpl::get()
{
    // No coroutine of its own: the caller awaits the remote's task directly and gets its value or
    // failure unchanged.
    return m_remote.get();
}

QCoro::Task<domain::UnitResult> DayPlantsMultisourceRepositoryImpl::updateLocalFromRemote()
{
    co_return domain::fail<domain::UnexpectedFailure>();
}

} // namespace hortana::infrastructure
