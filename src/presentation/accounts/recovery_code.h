// The one-time code of a password-recovery mail, typed by hand: verified for
// the address it was mailed to, it signs the user in and opens the reset page
// with the new session's token.
#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace hortana::infrastructure {
class CloudAuth;
}
namespace hortana::app {
class AppRouter;
}

namespace hortana::presentation {

// An empty code does nothing; a refused one shows "invalid_token" (a failure is
// logged with `logMessage` and the service's text, never the code).
QCoro::Task<> openResetPageWithCode(infrastructure::CloudAuth *auth, app::AppRouter *router, QString email,
                                    QString code, QString logMessage, std::function<void(const QString &key)> showError);

} // namespace hortana::presentation
