// The app intents: open the profile, show the achievements, and add or remove the
// demonstration plants of the onboarding tour in the active garden.
#pragma once

#include "application/intents/active_garden_bloc_holder.h"
#include "domain/intents/app_intent.h"
#include "domain/intents/app_intent_registry.h"
#include "domain/plant/plant.h"

#include <functional>
#include <memory>

namespace hortana::application {

// An intent that opens a page; `open` pushes its route.
class RouteIntent final : public domain::AppIntent
{
public:
    RouteIntent(QString name, std::function<void()> open) : m_name(std::move(name)), m_open(std::move(open)) {}

    [[nodiscard]] QString name() const override { return m_name; }
    [[nodiscard]] QCoro::Task<domain::AppIntentResult> invoke(QVariantMap args) override;

private:
    QString m_name;
    std::function<void()> m_open;
};

// "open_profile" and "show_achievements".
[[nodiscard]] std::shared_ptr<domain::AppIntent> openProfileIntent(std::function<void()> pushProfile);
[[nodiscard]] std::shared_ptr<domain::AppIntent> showAchievementsIntent(std::function<void()> pushAchievements);

class AddDemoPlantsIntent final : public domain::AppIntent
{
public:
    using AllPlants = std::function<QCoro::Task<domain::Result<QList<domain::Plant>>>()>;

    AddDemoPlantsIntent(ActiveGardenBlocHolder *holder, AllPlants allPlants)
        : m_holder(holder), m_allPlants(std::move(allPlants))
    {
    }

    [[nodiscard]] QString name() const override;
    // Argument "count" (default 3): plants spread evenly over the catalogue.
    [[nodiscard]] QCoro::Task<domain::AppIntentResult> invoke(QVariantMap args) override;

    // The catalogue indexes taken for `count` plants out of `size`.
    [[nodiscard]] static QList<qsizetype> pickIndexes(qsizetype size, int count);

private:
    ActiveGardenBlocHolder *m_holder;
    AllPlants m_allPlants;
};

class RemoveDemoPlantsIntent final : public domain::AppIntent
{
public:
    explicit RemoveDemoPlantsIntent(ActiveGardenBlocHolder *holder) : m_holder(holder) {}

    [[nodiscard]] QString name() const override;
    [[nodiscard]] QCoro::Task<domain::AppIntentResult> invoke(QVariantMap args) override;

private:
    ActiveGardenBlocHolder *m_holder;
};

// The four intents in their registration order.
void registerAppIntents(domain::AppIntentRegistry &registry, ActiveGardenBlocHolder *holder,
                        AddDemoPlantsIntent::AllPlants allPlants, std::function<void()> pushProfile,
                        std::function<void()> pushAchievements);

// Waits until the bloc has handled every event it holds.
[[nodiscard]] QCoro::Task<> untilIdle(GardenBloc *bloc);

} // namespace hortana::application
