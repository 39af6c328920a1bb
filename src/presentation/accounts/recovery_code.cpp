// The recovery code typed by hand.
#include "presentation/accounts/recovery_code.h"

#include "app/router/app_router.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_auth.h"

#include <QPointer>

namespace hortana::presentation {

// Exchanges the typed code for a session and opens the reset page with its access token. A call
// that throws and a session without a token both count as refused, and the error is shown once,
// after the try block. If the router is gone when the answer comes, nothing opens and no error
// shows. The strings are taken by value because the coroutine can outlive its caller's.
QCoro::Task<> openResetPageWithCode(infrastructure::CloudAuth *auth, app::AppRouter *router, QString email,
                                    QString code, QString logMessage, std::function<void(const QString &key)> showError)
{
    const QString token = code.trimmed();
    if (token.isEmpty() || !auth)
        co_return;
    // The router lives for the whole app; a test's may go first.
    QPointer<app::AppRouter> guard(router);
    bool refused = false;
    try {
        const infrastructure::CloudSession session =
            co_await auth->verifyOtp(infrastructure::OtpType::Recovery, email, token);
        if (session.accessToken.isEmpty())
            refused = true;
        else if (guard)
            guard->navigate(u"ResetPasswordRoute"_qs, {{u"accessToken"_qs, session.accessToken}});
    } catch (const std::exception &error) {
        domain::logger.error(logMessage + QString::fromUtf8(error.what()));
        refused = true;
    }
    if (refused && showError)
        showError(u"invalid_token"_qs);
}

} // namespace hortana::presentation
