// The nickname dialog's rules and uniqueness checks.
#include "presentation/profile/nickname_setup_model.h"

#include "app/startup/app_startup.h"
#include "domain/user/nickname_rules.h"
#include "infrastructure/repositories/auth/auth_repository.h"

namespace hortana::presentation {

namespace {

// Tests a nickname against the form rules at once and against an asynchronous uniqueness check,
// and shows both results as one error key. Checks may overlap while the user types, so they are
// counted, and an answer is used only if the field still holds the text it was asked for. A save
// repeats the check and emits accepted() when the text is unchanged and passes. The check itself
// is chosen when a model is constructed, from install() or from the app's services.
std::optional<NicknameSetupModel::Check> &installedNicknameCheck()
{
    static std::optional<NicknameSetupModel::Check> check;
    return check;
}

NicknameSetupModel::Check appNicknameCheck()
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<infrastructure::AuthRepository>())
        return {};
    std::shared_ptr<infrastructure::AuthRepository> auth = startup->services().get<infrastructure::AuthRepository>();
    return [auth](QString nickname) { return auth->checkNicknameExists(std::move(nickname)); };
}

} // namespace

QCoro::Task<> runNicknameCheck(QPointer<NicknameSetupModel> self, QString nickname)
{
    // Without a check the nickname counts as not taken.
    domain::Result<bool> taken = false;
    if (auto check = self->m_check) {
        ++self->m_checksRunning;
        emit self->checkingChanged();
        taken = co_await check(nickname);
        // The dialog can be destroyed during the wait, so the pointer is tested before a member is
        // touched.
        if (!self)
            co_return;
        --self->m_checksRunning;
        emit self->checkingChanged();
    }
    // An answer for a text the field no longer holds says nothing about the current one.
    if (nickname != self->m_nickname)
        co_return;
    self->m_checkError = domain::nicknameCheckError(taken);
    self->showRules();
}

QCoro::Task<> runNicknameSave(QPointer<NicknameSetupModel> self, QString nickname)
{
    self->m_saving = true;
    emit self->savingChanged();
    co_await runNicknameCheck(self, nickname);
    if (!self)
        co_return;
    self->m_saving = false;
    emit self->savingChanged();
    // The field may have been edited during the wait; then nothing is accepted.
    if (nickname == self->m_nickname && !domain::nicknameRuleError(nickname, self->m_checkError))
        emit self->accepted(nickname);
}

NicknameSetupModel::NicknameSetupModel(QObject *parent)
    : QObject(parent),
      m_check(installedNicknameCheck() ? *installedNicknameCheck() : appNicknameCheck())
{
}

void NicknameSetupModel::install(std::optional<Check> check)
{
    installedNicknameCheck() = std::move(check);
}

void NicknameSetupModel::showRules()
{
    const QString message = domain::nicknameRuleError(m_nickname, m_checkError).value_or(QString());
    if (message == m_error)
        return;
    m_error = message;
    emit errorChanged();
}

void NicknameSetupModel::textEdited(const QString &text)
{
    m_nickname = text.trimmed();
    // The old answer belongs to the previous text and would otherwise be shown for the new one.
    m_checkError.reset();
    showRules();
    if (domain::nicknameHasCheckableForm(m_nickname))
        runNicknameCheck(QPointer<NicknameSetupModel>(this), m_nickname);
}

void NicknameSetupModel::save(const QString &text)
{
    if (m_saving)
        return;
    m_nickname = text.trimmed();
    showRules();
    if (domain::nicknameRuleError(m_nickname, m_checkError))
        return;
    runNicknameSave(QPointer<NicknameSetupModel>(this), m_nickname);
}

} // namespace hortana::presentation
