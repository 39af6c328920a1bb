// The language switch.
#include "presentation/help/language_switch.h"

#include "app/connectivity/connectivity_cubit.h"
#include "app/i18n/localization.h"
#include "application/preferences/user_preferences.h"
#include "domain/core/logger.h"
#include "domain/repositories/plant_multisource_repository.h"
#include "infrastructure/i18n/language_service.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Switches the app to another language in a coroutine that can outlive the dialog that started it.
// pick() raises the switching flag and starts runLanguageSwitch(), which stores the choice, sets
// the request language, changes the interface, marks the plant catalogue as due and, when online,
// starts its refresh. What it works with comes from a Sources value: the installed one held here,
// else one built from the app's services. Parts of that value may be missing, so the steps test
// for them before use.
std::optional<LanguageSwitch::Sources> &installedLanguageSources()
{
    static std::optional<LanguageSwitch::Sources> sources;
    return sources;
}

// A service that is not there leaves its member empty. The preferences are taken only once
// initialized, as a pointer that does not own them.
LanguageSwitch::Sources appLanguageSources()
{
    LanguageSwitch::Sources sources;
    if (const auto preferences = appService<application::UserPreferences>(); preferences && preferences->isInitialized())
        sources.preferences = preferences.get();
    if (const auto connectivity = appService<app::ConnectivityCubit>()) {
        // Held weakly, so this function does not keep the cubit alive; once the cubit is gone the
        // answer is offline.
        std::weak_ptr<app::ConnectivityCubit> weak = connectivity;
        sources.online = [weak] {
            const auto c = weak.lock();
            return c && !c->isOffline();
        };
    }
    sources.setLocale = [](const QString &code) {
        if (app::Localization *localization = app::Localization::instance())
            localization->setLocale(code);
    };
    if (const auto plants = appService<domain::PlantRepository>()) {
        sources.refreshCatalogue = [plants]() -> QCoro::Task<domain::UnitResult> {
            // With any other kind of repository the refresh ends as a success and fetches nothing.
            auto *catalogue = dynamic_cast<domain::PlantMultisourceRepository *>(plants.get());
            if (!catalogue)
                co_return domain::UnitResult{};
            co_return co_await catalogue->updateLocalFromRemote();
        };
    }
    return sources;
}

} // namespace

// The sources are copied once, here: a later install() reaches only objects made after it.
LanguageSwitch::LanguageSwitch(QObject *parent)
    : QObject(parent), m_sources(installedLanguageSources() ? *installedLanguageSources() : appLanguageSources())
{
}

void LanguageSwitch::install(std::optional<Sources> sources)
{
    installedLanguageSources() = std::move(sources);
}

QVariantList LanguageSwitch::languages()
{
    struct Language
    {
        const char *code;
        const char *name;
    };
    // Turkish is translated but not offered here.
    static const Language offered[] = {{"de", "Deutsch"},   {"en", "English"},    {"es", "Español"},
                                       {"fr", "Français"},  {"it", "Italiano"},   {"nl", "Nederlands"},
                                       {"pl", "Polski"},    {"pt", "Português"},  {"da", "Dansk"},
                                       {"ru", "Русский"},   {"ja", "日本語"},     {"ko", "한국어"}};
    QVariantList list;
    for (const Language &language : offered) {
        const QString code = QString::fromLatin1(language.code);
        list << QVariantMap{{u"code"_qs, code}, {u"name"_qs, QString::fromUtf8(language.name)}, {u"flag"_qs, flagFor(code)}};
    }
    return list;
}

QString LanguageSwitch::flagFor(const QString &code)
{
    static const QHash<QString, QString> exceptions{
        {u"en"_qs, u"GB"_qs}, {u"da"_qs, u"DK"_qs}, {u"ja"_qs, u"JP"_qs}, {u"ko"_qs, u"KR"_qs}};
    // Without an exception the flag is the code in capitals: "de" gives "DE", while "en" gives
    // "GB".
    return exceptions.value(code, code.toUpper());
}

// The arguments are taken by value and so live in the coroutine's frame, which lets the work go on
// after the dialog is destroyed. A wait may end with the dialog gone, so `self` is tested again
// before use.
QCoro::Task<> runLanguageSwitch(QPointer<LanguageSwitch> self, LanguageSwitch::Sources sources, QString code)
{
    if (sources.preferences) {
        auto stored = sources.preferences->setPreferredLanguage(code);
        co_await std::move(stored);
    }
    infrastructure::LanguageService::updateLangCode(code);
    // The dialog is gone: the choice is stored and requests follow it; the interface keeps its
    // language until the next start.
    if (!self)
        co_return;
    if (sources.setLocale)
        sources.setLocale(code);
    infrastructure::LanguageService::updateLangCode(code);

    // The copy stays in its old language, marked as due, until a new one has replaced it whole.
    if (sources.preferences) {
        // Marked before the connection is looked at, so the mark is set offline as well as before
        // a refresh starts.
        auto marked = sources.preferences->setCachedPlantsLanguage(
            QString::fromLatin1(application::UserPreferences::staleLanguageMarker));
        co_await std::move(marked);
    }
    // Without a function to ask, the app counts as offline.
    const bool online = sources.online && sources.online();
    if (!online) {
        if (self)
            emit self->catalogueDeferred();
    } else if (sources.refreshCatalogue) {
        // Not awaited, so switched() does not wait for the download and a failure is only logged.
        // `refresh` is a parameter, not a capture: this closure ends with the statement, while the
        // coroutine's frame keeps its parameters.
        [](std::function<QCoro::Task<domain::UnitResult>()> refresh) -> QCoro::Task<> {
            const domain::UnitResult refreshed = co_await refresh();
            if (!refreshed)
                domain::logger.error(u"Failed to invalidate plants cache after language switch"_qs,
                                     refreshed.error() ? refreshed.error()->toString() : QString());
        }(sources.refreshCatalogue);
    }
    if (!self)
        co_return;
    // Cleared before the signals, so a slot that reads the flag or calls pick() finds the switch
    // finished.
    self->m_switching = false;
    emit self->switchingChanged();
    emit self->switched();
}

void LanguageSwitch::pick(const QString &code)
{
    if (m_switching)
        return;
    m_switching = true;
    emit switchingChanged();
    runLanguageSwitch(QPointer<LanguageSwitch>(this), m_sources, code);
}

} // namespace hortana::presentation
