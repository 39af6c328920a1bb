// Registration with e-mail and password.
#include "application/auth/signupform_bloc.h"

#include "domain/core/auth_failure.h"
#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_errors.h"

namespace hortana::application {

namespace auth = domain::auth;

namespace {

nlohmann::ordered_json onboardingMetadata()
{
    nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
    metadata["needs_onboarding"] = true;
    return metadata;
}

} // namespace

SignupformBloc::SignupformBloc(infrastructure::CloudAuth *auth, QObject *parent)
    : Bloc(SignupformState{}, parent)
    , m_auth(auth)
{
}

domain::FailurePtr SignupformBloc::failureForAuthMessage(const QString &message)
{
    const QString lower = message.toLower();
    if (lower.contains(u"already"))
        return std::make_shared<const auth::EmailAlreadyInUseFailure>();
    if (lower.contains(u"password") || lower.contains(u"weak"))
        return std::make_shared<const auth::WeakPasswordFailure>();
    return std::make_shared<const auth::ServerFailure>();
}

QCoro::Task<> SignupformBloc::onEvent(SignupformEvent event)
{
    const auto request = std::get<RegisterWithEmailAndPasswordPressed>(event);
    emitState(SignupformState{true, std::nullopt});
    domain::Result<QString> outcome = domain::fail<auth::ServerFailure>();
    try {
        nlohmann::ordered_json metadata = onboardingMetadata();
        infrastructure::SignUpResult answer = co_await m_auth->signUp(request.email, request.password, std::move(metadata));
        if (!answer.user.id.isEmpty())
            outcome = answer.user.id;
    } catch (const infrastructure::CloudAuthError &error) {
        outcome = std::unexpected(failureForAuthMessage(error.message()));
    } catch (const std::exception &) {
        outcome = domain::fail<auth::ServerFailure>();
    }
    emitState(SignupformState{false, outcome});
}

} // namespace hortana::application
