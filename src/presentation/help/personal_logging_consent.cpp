// Saving the consent to personal logging.
#include "presentation/help/personal_logging_consent.h"

#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "domain/repositories/user_repository.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Saves the user's consent through a replaceable write function and reports the outcome by
// signals. save() raises the saving flag and starts runConsentSave(), which writes, lowers the
// flag and emits saved() or failed(). The function is chosen at construction: the installed one
// held here, else one that uses the app's user repository.
std::optional<PersonalLoggingConsent::Save> &installedConsentSave()
{
    static std::optional<PersonalLoggingConsent::Save> save;
    return save;
}

// Empty when the app has not started or has no user repository; a save then ends in failed().
// Otherwise the function shares ownership of the repository.
PersonalLoggingConsent::Save appConsentSave()
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<domain::UserRepository>())
        return {};
    std::shared_ptr<domain::UserRepository> users = startup->services().get<domain::UserRepository>();
    return [users](QString userId, nlohmann::ordered_json columns) {
        return users->updateUserPartial(std::move(userId), std::move(columns));
    };
}

} // namespace

QCoro::Task<> runConsentSave(QPointer<PersonalLoggingConsent> self, QString userId, bool allow)
{
    // Copied into the coroutine's frame, since the object may be destroyed during the write.
    auto save = self->m_save;
    // Starts as a failure without an error object, which stands if there is no function to call.
    domain::UnitResult written = std::unexpected(domain::FailurePtr());
    // One column: whatever else the app holds of the user stays as the cloud has it.
    nlohmann::ordered_json columns = nlohmann::ordered_json::object();
    columns["allow_personal_logging"] = allow;
    if (save)
        written = co_await save(userId, std::move(columns));
    if (!self)
        co_return;
    // Lowered before the result is signalled, so a slot may start the next save at once.
    self->m_saving = false;
    emit self->savingChanged();
    if (written) {
        emit self->saved(allow);
        co_return;
    }
    const QString error = written.error() ? written.error()->toString() : QStringLiteral("no connection");
    domain::trackLog(QStringLiteral("error"), QStringLiteral("Failed to update allowPersonalLogging"), error);
    emit self->failed(appTexts()(QStringLiteral("tUPDATE_FAILED"), {}));
}

PersonalLoggingConsent::PersonalLoggingConsent(QObject *parent)
    : QObject(parent),
      m_save(installedConsentSave() ? *installedConsentSave() : appConsentSave())
{
}

void PersonalLoggingConsent::install(std::optional<Save> save)
{
    installedConsentSave() = std::move(save);
}

void PersonalLoggingConsent::save(const QString &userId, bool allow)
{
    // A call during a save, or without a user id, is dropped and gets no signal in answer.
    if (m_saving || userId.isEmpty())
        return;
    m_saving = true;
    emit savingChanged();
    runConsentSave(QPointer<PersonalLoggingConsent>(this), userId, allow);
}

} // namespace hortana::presentation
