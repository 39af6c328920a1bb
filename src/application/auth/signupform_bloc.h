// The sign-up form: one registration at a time, its outcome kept for the page.
#pragma once

#include "application/core/state_holder.h"
#include "domain/core/result.h"

#include <optional>
#include <variant>

namespace hortana::infrastructure {
class CloudAuth;
}

namespace hortana::application {

struct SignupformState
{
    bool isSubmitting = false;
    // The new user's id, or why there is none.
    std::optional<domain::Result<QString>> authFailureOrSuccessOption;
    bool operator==(const SignupformState &) const = default;
};

struct RegisterWithEmailAndPasswordPressed
{
    QString email;
    QString password;
};

using SignupformEvent = std::variant<RegisterWithEmailAndPasswordPressed>;

class SignupformBloc final : public Bloc<SignupformEvent, SignupformState>
{
    Q_OBJECT

public:
    explicit SignupformBloc(infrastructure::CloudAuth *auth, QObject *parent = nullptr);

    // The failure an authentication refusal stands for, by its message.
    [[nodiscard]] static domain::FailurePtr failureForAuthMessage(const QString &message);

protected:
    [[nodiscard]] QCoro::Task<> onEvent(SignupformEvent event) override;

private:
    infrastructure::CloudAuth *m_auth;
};

} // namespace hortana::application
