// Identifying a plant from photos.
#include "domain/usecases/identify_plant_use_case.h"

#include "domain/core/plantapi_failure.h"

#include <exception>

namespace hortana::domain {

QCoro::Task<Result<IdentificationAnswer>> IdentifyPlantUseCaseImpl::call(QList<IdentificationPhoto> photos,
                                                                         QString userId) const
{
    QString error;
    try {
        Result<IdentificationAnswer> answer = co_await m_repository->identifyPlant(std::move(photos), std::move(userId));
        co_return answer;
    } catch (const std::exception &thrown) {
        error = QString::fromUtf8(thrown.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    co_return fail<UnableToIdentify>(QStringLiteral("Identification failed: ") + error);
}

} // namespace hortana::domain
