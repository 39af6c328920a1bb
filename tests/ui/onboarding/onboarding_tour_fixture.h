// A test scene's onboarding tour: its own cubit over preferences in a temporary folder, a
// user, and a registry of marked controls, installed for the hosts and targets made after it.
#pragma once

#include "app/onboarding/onboarding_target_registry.h"
#include "application/onboarding/onboarding_cubit.h"
#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "presentation/core/onboarding_targets.h"
#include "presentation/onboarding/onboarding_host.h"
#include "support/await_task.h"

#include <QTemporaryDir>

namespace hortana::test {

class SceneTour final
{
public:
    SceneTour()
    {
        preferences.initialize(store);
        cubit = std::make_shared<application::OnboardingCubit>(
            application::OnboardingCubit::Dependencies{&preferences, user.get(), nullptr, nullptr});
        presentation::OnboardingTargets::install(registry);
        presentation::OnboardingHost::install(cubit, user);
    }
    ~SceneTour()
    {
        presentation::OnboardingHost::install(nullptr);
        presentation::OnboardingTargets::install(nullptr);
    }

    // Starts the test tour and steps on to `step` without its conditions.
    void startAt(application::OnboardingStep step)
    {
        awaitTask(cubit->startFromTest());
        while (cubit->state().step < step && cubit->state().active)
            awaitTask(cubit->forceNext());
    }

    QTemporaryDir dir;
    std::shared_ptr<infrastructure::KeyValueStore> store =
        std::make_shared<infrastructure::KeyValueStore>(dir.filePath(QStringLiteral("p.json")));
    application::UserPreferences preferences;
    std::shared_ptr<application::UserCubit> user =
        std::make_shared<application::UserCubit>(application::UserCubit::Dependencies{});
    std::shared_ptr<application::OnboardingCubit> cubit;
    std::shared_ptr<app::OnboardingTargetRegistry> registry = std::make_shared<app::OnboardingTargetRegistry>();
};

} // namespace hortana::test
