// The typed wrapper over the preferences store: every preference the app
// itself keeps, by its stored key.
#pragma once

#include "infrastructure/preferences/key_value_store.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

namespace hortana::application {

// Thrown by every operation before initialize().
class UserPreferencesNotInitialized final : public std::logic_error
{
public:
    UserPreferencesNotInitialized()
        : std::logic_error("UserPreferences not initialized")
    {
    }
};

// The three parts of a remembered plant-list sort; each absent when not stored.
struct PlantSort
{
    std::optional<qint64> category;
    std::optional<bool> ascending;
    std::optional<qint64> secondary;
    bool operator==(const PlantSort &) const = default;
};

class UserPreferences final
{
public:
    static constexpr auto cachedPlantsLanguageKey = "cached_plants_language";
    static constexpr auto staleLanguageMarker = "__stale__";
    static constexpr auto mainGardenIdKey = "main_garden_id";
    static constexpr auto preferLatinNameKey = "preferred_plant_name";
    static constexpr auto pushOptInKey = "push_opt_in_tmp";
    static constexpr auto countryKey = "preferred_country";
    static constexpr auto hasSeenTourKey = "has_seen_tour";
    static constexpr auto preferredLanguageKey = "preferred_language";
    static constexpr auto onboardingStepKey = "onboarding_step";
    static constexpr auto onboardingDemoIdsKey = "onboarding_demo_ids";
    static constexpr auto onboardingDoneLocalKey = "onboarding_done_local";
    static constexpr auto databaseResetMarkerKey = "drift_schema_version";
    static constexpr auto analyticsQueueKey = "analytics_queue";

    UserPreferences() = default;

    void initialize(std::shared_ptr<infrastructure::KeyValueStore> store) { m_store = std::move(store); }
    [[nodiscard]] bool isInitialized() const { return m_store != nullptr; }
    // The store behind it, for feature-owned keys. Throws before initialize().
    [[nodiscard]] infrastructure::KeyValueStore &store() const;

    [[nodiscard]] std::optional<QString> getCachedPlantsLanguage() const;
    QCoro::Task<> setCachedPlantsLanguage(QString code);

    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    QCoro::Task<> setBool(QString key, bool value);

    [[nodiscard]] PlantSort getPlantSort(const QString &key) const;
    QCoro::Task<> setPlantSort(QString key, qint64 category, bool ascending,
                               std::optional<qint64> secondary = std::nullopt);

    [[nodiscard]] std::optional<QString> getMainGardenId() const;
    // An empty id clears the choice.
    QCoro::Task<> setMainGardenId(QString id);

    [[nodiscard]] bool getPreferLatinName() const;
    QCoro::Task<> setPreferLatinName(bool value);

    [[nodiscard]] std::optional<bool> getPushOptIn() const;
    QCoro::Task<> setCountry(QString code);
    QCoro::Task<> setHasSeenNewTour(bool value);

    [[nodiscard]] std::optional<QString> getPreferredLanguage() const;
    QCoro::Task<> setPreferredLanguage(QString code);

    [[nodiscard]] std::optional<QString> getOnboardingStep() const;
    QCoro::Task<> setOnboardingStep(QString step);
    [[nodiscard]] bool getOnboardingDoneLocal() const;
    QCoro::Task<> setOnboardingDoneLocal(bool value);
    QCoro::Task<> clearOnboardingState();

    // The local-database reset marker; missing counts as 0.
    [[nodiscard]] qint64 getDatabaseResetMarker() const;
    void setDatabaseResetMarker(qint64 value);

private:
    std::shared_ptr<infrastructure::KeyValueStore> m_store;
};

} // namespace hortana::application
