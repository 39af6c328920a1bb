// The typed wrapper over the preferences store.
#include "application/preferences/user_preferences.h"

namespace hortana::application {

namespace {
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Writes are synchronous; the awaitable keeps the store's asynchronous
// contract, and a missing store throws at the call, not at the await.
QCoro::Task<> written()
{
    co_return;
}
} // namespace

infrastructure::KeyValueStore &UserPreferences::store() const
{
    if (!m_store)
        throw UserPreferencesNotInitialized();
    return *m_store;
}

std::optional<QString> UserPreferences::getCachedPlantsLanguage() const
{
    return store().getString(key(cachedPlantsLanguageKey));
}

QCoro::Task<> UserPreferences::setCachedPlantsLanguage(QString code)
{
    store().setString(key(cachedPlantsLanguageKey), code);
    return written();
}

std::optional<bool> UserPreferences::getBool(const QString &name) const
{
    return store().getBool(name);
}

QCoro::Task<> UserPreferences::setBool(QString name, bool value)
{
    store().setBool(name, value);
    return written();
}

PlantSort UserPreferences::getPlantSort(const QString &name) const
{
    const auto &kv = store();
    return PlantSort{kv.getInt(name + u"_cat"_qs), kv.getBool(name + u"_asc"_qs), kv.getInt(name + u"_sec"_qs)};
}

QCoro::Task<> UserPreferences::setPlantSort(QString name, qint64 category, bool ascending,
                                            std::optional<qint64> secondary)
{
    auto &kv = store();
    kv.setInt(name + u"_cat"_qs, category);
    kv.setBool(name + u"_asc"_qs, ascending);
    if (secondary)
        kv.setInt(name + u"_sec"_qs, *secondary);
    return written();
}

std::optional<QString> UserPreferences::getMainGardenId() const
{
    return store().getString(key(mainGardenIdKey));
}

QCoro::Task<> UserPreferences::setMainGardenId(QString id)
{
    if (id.isEmpty())
        store().remove(key(mainGardenIdKey));
    else
        store().setString(key(mainGardenIdKey), id);
    return written();
}

bool UserPreferences::getPreferLatinName() const
{
    return store().getBool(key(preferLatinNameKey)).value_or(false);
}

QCoro::Task<> UserPreferences::setPreferLatinName(bool value)
{
    store().setBool(key(preferLatinNameKey), value);
    return written();
}

std::optional<bool> UserPreferences::getPushOptIn() const
{
    return store().getBool(key(pushOptInKey));
}

QCoro::Task<> UserPreferences::setCountry(QString code)
{
    store().setString(key(countryKey), code);
    return written();
}

QCoro::Task<> UserPreferences::setHasSeenNewTour(bool value)
{
    store().setBool(key(hasSeenTourKey), value);
    return written();
}

std::optional<QString> UserPreferences::getPreferredLanguage() const
{
    return store().getString(key(preferredLanguageKey));
}

QCoro::Task<> UserPreferences::setPreferredLanguage(QString code)
{
    store().setString(key(preferredLanguageKey), code);
    return written();
}

std::optional<QString> UserPreferences::getOnboardingStep() const
{
    return store().getString(key(onboardingStepKey));
}

QCoro::Task<> UserPreferences::setOnboardingStep(QString step)
{
    store().setString(key(onboardingStepKey), step);
    return written();
}

bool UserPreferences::getOnboardingDoneLocal() const
{
    return store().getBool(key(onboardingDoneLocalKey)).value_or(false);
}

QCoro::Task<> UserPreferences::setOnboardingDoneLocal(bool value)
{
    store().setBool(key(onboardingDoneLocalKey), value);
    return written();
}

QCoro::Task<> UserPreferences::clearOnboardingState()
{
    store().remove({key(onboardingStepKey), key(onboardingDemoIdsKey), key(onboardingDoneLocalKey)});
    return written();
}

qint64 UserPreferences::getDatabaseResetMarker() const
{
    return store().getInt(key(databaseResetMarkerKey)).value_or(0);
}

void UserPreferences::setDatabaseResetMarker(qint64 value)
{
    store().setInt(key(databaseResetMarkerKey), value);
}

} // namespace hortana::application
