// The application events that move the onboarding tour on: a valid nickname ends the profile
// step, an existing garden the garden step, an added and then a placed plant the plant step.
// The window's host feeds it the user, tour and garden states it hears.
#pragma once

#include "application/garden/garden_state.h"
#include "application/onboarding/onboarding_cubit.h"
#include "application/user/user_cubit.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace hortana::application {

class GardenBloc;

// Whether a garden state shows a garden: a list that is not empty or has a selected one, or
// one garden.
[[nodiscard]] bool gardenStateShowsGarden(const GardenState &state);

class OnboardingHostListeners final : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        OnboardingCubit *onboarding = nullptr;
        // The garden state of the window as it is now (the initial state without one).
        std::function<GardenState()> currentGardens;
        // Points the app intents (the demo plants) at the window's garden bloc.
        std::function<void()> pointIntentsAtGardens;
    };

    explicit OnboardingHostListeners(Dependencies dependencies, QObject *parent = nullptr);

    // Listens to `user`, the tour and `gardens` while this object lives; either may be null.
    void follow(const UserCubit *user, const GardenBloc *gardens);

    // Each state as it arrives, with what came before it where the rule compares.
    void userChanged(const UserState &previous, const UserState &next);
    void onboardingChanged(const OnboardingState &previous, const OnboardingState &next);
    void gardenStateArrived(const GardenState &state);

private:
    Dependencies m_deps;
    UserState m_lastUser;
    OnboardingState m_lastOnboarding;
};

} // namespace hortana::application
