// Failure logging of the reward services.
#include "services/rewards/reward_failure_log.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_errors.h"

namespace hortana::services {

bool isMissingBackendObject(const std::exception &error)
{
    // The pointer form of the cast gives null for any other exception type, so such an error is
    // reported as not missing instead of throwing.
    const auto *service = dynamic_cast<const infrastructure::CloudServiceError *>(&error);
    return service && (service->code() == u"42P01" || service->code() == u"42883");
}

void logRewardFailure(const QString &message, const std::exception &error)
{
    const QString text = QString::fromUtf8(error.what());
    // Code "42883" ends here with a debug line; a time-out, for example, goes on to the error log.
    if (isMissingBackendObject(error)) {
        domain::logger.debug(message + u" (the back end lacks it): "_qs + text);
        return;
    }
    domain::trackLog(u"error"_qs, message, text);
}

} // namespace hortana::services
