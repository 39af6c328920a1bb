// QML's way into the app's logging.
#include "presentation/core/log.h"

#include "domain/core/logger.h"

namespace hortana::presentation {

void Log::debug(const QString &area, const QString &message) const
{
    qCDebug(domain::logCategory(area)).noquote() << message;
}

void Log::info(const QString &area, const QString &message) const
{
    qCInfo(domain::logCategory(area)).noquote() << message;
}

bool Log::enabled(const QString &area) const
{
    return domain::logCategory(area).isDebugEnabled();
}

} // namespace hortana::presentation
