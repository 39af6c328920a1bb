// The first-run tour: its step, the step's sub-step, and its completion.
#pragma once

#include "application/core/state_holder.h"

#include <QString>

#include <optional>

namespace hortana::domain {
class AppIntentRegistry;
class UserRepository;
}

namespace hortana::application {

class UserCubit;
class UserPreferences;

enum class OnboardingStep {
    notStarted,
    welcome,
    setupProfile,
    createGarden,
    exploreDashboard,
    addFirstPlant,
    showAchievements,
    finish,
    done
};

// The step's value name ("createGarden").
[[nodiscard]] QString onboardingStepName(OnboardingStep step);

// Whether a nickname satisfies the tour's profile step: trimmed, it is not empty and not
// "unknown" in any letter case (an absent one counts as empty).
[[nodiscard]] bool onboardingNicknameIsValid(const std::optional<QString> &nickname);

struct OnboardingState
{
    OnboardingStep step = OnboardingStep::notStarted;
    int subStep = 0;
    bool active = false;
    bool testMode = false;

    [[nodiscard]] bool canSkip() const { return step > OnboardingStep::addFirstPlant; }
    bool operator==(const OnboardingState &) const = default;
};

class OnboardingCubit final : public Cubit<OnboardingState>
{
    Q_OBJECT

public:
    struct Dependencies
    {
        UserPreferences *preferences = nullptr;
        UserCubit *user = nullptr;
        domain::UserRepository *users = nullptr;
        domain::AppIntentRegistry *intents = nullptr;
    };

    explicit OnboardingCubit(Dependencies dependencies, QObject *parent = nullptr);

    QCoro::Task<> startFromTest();
    QCoro::Task<> advance();
    QCoro::Task<> forceNext();
    QCoro::Task<> skip();
    QCoro::Task<> dismiss();
    QCoro::Task<> abortTest();
    QCoro::Task<> finishKeepingDemoPlants();
    QCoro::Task<> finishRemovingDemoPlants();
    QCoro::Task<> notifyProfileSatisfied();
    QCoro::Task<> notifyGardenExists();
    void notifyPlantAdded();
    QCoro::Task<> notifyPlantPlaced();

private:
    // A new step with sub-step 0, stored as the preference "onboarding_step".
    QCoro::Task<> goTo(OnboardingStep step);
    QCoro::Task<> completeTour();

    Dependencies m_deps;
};

} // namespace hortana::application
