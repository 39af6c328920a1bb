// QML's way to hand an error to the app's global error handler.
#include "presentation/core/error_reporter.h"

#include "app/errors/global_error_handler.h"
#include "domain/core/logger.h"

namespace hortana::presentation {

void ErrorReporter::report(const QString &error, const QString &stack) const
{
    if (auto *handler = app::GlobalErrorHandler::instance())
        handler->handle(error, stack);
    else
        domain::logger.error(error, {}, stack);
}

} // namespace hortana::presentation
