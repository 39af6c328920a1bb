// The garden repository's reads and writes of gardens and garden plants.
// Until they are built here, each answers with a failure that says so.
#include "infrastructure/repositories/garden/garden_multisource_repository_impl.h"

#include "domain/core/db_failure.h"

namespace hortana::infrastructure {

namespace {

domain::FailurePtr notYet(const char *operation)
{
    return domain::DBFailure::unexpectedWithMessage(QStringLiteral("%1 is not available").arg(QLatin1String(operation)));
}

} // namespace

std::unique_ptr<domain::GardenListWatch> GardenMultisourceRepositoryImpl::watchAllGardens(domain::GardenAccessScope,
                                                                                          std::optional<qint64>)
{
    return std::make_unique<domain::GardenListWatch>();
}

QCoro::Task<domain::Result<domain::Garden>> GardenMultisourceRepositoryImpl::getGarden(qint64)
{
    co_return domain::fail(notYet("getGarden"));
}

QCoro::Task<domain::Result<domain::Garden>> GardenMultisourceRepositoryImpl::getGardenLocal(qint64)
{
    co_return domain::fail(notYet("getGardenLocal"));
}

QCoro::Task<domain::Result<domain::Garden>> GardenMultisourceRepositoryImpl::getGardenRemote(qint64)
{
    co_return domain::fail(notYet("getGardenRemote"));
}

QCoro::Task<std::optional<domain::GardenGeoData>> GardenMultisourceRepositoryImpl::getGardenGeoDataById(qint64)
{
    co_return std::nullopt;
}

QCoro::Task<domain::Result<domain::Garden>> GardenMultisourceRepositoryImpl::createGarden(domain::Garden)
{
    co_return domain::fail(notYet("createGarden"));
}

QCoro::Task<domain::Result<domain::Garden>> GardenMultisourceRepositoryImpl::updateGarden(domain::Garden)
{
    co_return domain::fail(notYet("updateGarden"));
}

QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::removeGarden(qint64)
{
    co_return domain::fail(notYet("removeGarden"));
}

QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::updateGardenUnlockedAwards(qint64, QStringList)
{
    co_return domain::fail(notYet("updateGardenUnlockedAwards"));
}

QCoro::Task<domain::Result<int>> GardenMultisourceRepositoryImpl::getGardenCount()
{
    co_return domain::fail(notYet("getGardenCount"));
}

QCoro::Task<domain::Result<int>> GardenMultisourceRepositoryImpl::getGardenPlantCount(qint64)
{
    co_return domain::fail(notYet("getGardenPlantCount"));
}

QCoro::Task<domain::Result<domain::GardenPlant>> GardenMultisourceRepositoryImpl::addGardenPlant(domain::GardenPlant)
{
    co_return domain::fail(notYet("addGardenPlant"));
}

QCoro::Task<domain::Result<domain::GardenPlant>> GardenMultisourceRepositoryImpl::editGardenPlant(domain::GardenPlant)
{
    co_return domain::fail(notYet("editGardenPlant"));
}

QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::removeGardenPlant(qint64)
{
    co_return domain::fail(notYet("removeGardenPlant"));
}

QCoro::Task<domain::UnitResult> GardenMultisourceRepositoryImpl::removeGardenPlants(QList<qint64>)
{
    co_return domain::fail(notYet("removeGardenPlants"));
}

QCoro::Task<std::optional<domain::GardenPlant>> GardenMultisourceRepositoryImpl::readGardenPlantLocal(qint64)
{
    co_return std::nullopt;
}

} // namespace hortana::infrastructure
