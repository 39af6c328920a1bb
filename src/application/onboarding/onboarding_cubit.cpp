// The onboarding tour's steps.
#include "application/onboarding/onboarding_cubit.h"

#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "domain/core/logger.h"
#include "domain/intents/app_intent_names.h"
#include "domain/intents/app_intent_registry.h"
#include "domain/repositories/user_repository.h"

namespace hortana::application {

namespace {

// Walks a user through the tour by moving one state from step to step, in the order the enum
// declares. Ordinary moves go through goTo, which emits the step and then stores its name, while
// the endings run through completeTour, which records completion and makes the state inactive.
// User actions such as advance and skip need an active tour; the notify methods instead check that
// the tour stands at the step they belong to, so a late or repeated notification changes nothing.
OnboardingStep nextStep(OnboardingStep step)
{
    // Relies on the enumerators being consecutive: welcome is 1, so it yields 2, setupProfile. The
    // last one, done, maps to itself, so the cast cannot leave the enum.
    return step == OnboardingStep::done ? step : static_cast<OnboardingStep>(static_cast<int>(step) + 1);
}

nlohmann::ordered_json onboardingDoneRow()
{
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row["onboarding_done"] = true;
    return row;
}

QVariantMap demoCount()
{
    QVariantMap args;
    args.insert(QStringLiteral("count"), 3);
    return args;
}

} // namespace

// goTo stores these texts as the preference, so changing one changes what is kept on the device. A
// value outside the enum gives an empty string.
QString onboardingStepName(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::notStarted: return QStringLiteral("notStarted");
    case OnboardingStep::welcome: return QStringLiteral("welcome");
    case OnboardingStep::setupProfile: return QStringLiteral("setupProfile");
    case OnboardingStep::createGarden: return QStringLiteral("createGarden");
    case OnboardingStep::exploreDashboard: return QStringLiteral("exploreDashboard");
    case OnboardingStep::addFirstPlant: return QStringLiteral("addFirstPlant");
    case OnboardingStep::showAchievements: return QStringLiteral("showAchievements");
    case OnboardingStep::finish: return QStringLiteral("finish");
    case OnboardingStep::done: return QStringLiteral("done");
    }
    return {};
}

bool onboardingNicknameIsValid(const std::optional<QString> &nickname)
{
    // An absent nickname becomes empty text here, and " Unknown " is trimmed before the
    // comparison, so both are refused.
    const QString name = nickname.value_or(QString()).trimmed();
    return !name.isEmpty() && name.compare(QStringLiteral("unknown"), Qt::CaseInsensitive) != 0;
}

OnboardingCubit::OnboardingCubit(Dependencies dependencies, QObject *parent)
    : Cubit(OnboardingState{}, parent)
    , m_deps(std::move(dependencies))
{
}

// Emits before it writes the preference, so listeners need not wait for storage. The flags are
// carried over from the current state; without initialized preferences the step lives in memory
// alone.
QCoro::Task<> OnboardingCubit::goTo(OnboardingStep step)
{
    OnboardingState next = state();
    next.step = step;
    next.subStep = 0;
    emitState(next);
    if (m_deps.preferences && m_deps.preferences->isInitialized())
        co_await m_deps.preferences->setOnboardingStep(onboardingStepName(step));
}

QCoro::Task<> OnboardingCubit::completeTour()
{
    QPointer<OnboardingCubit> self(this);
    // Written ahead of the backend, so completion is kept locally even when there is no user or
    // the remote write fails.
    if (m_deps.preferences && m_deps.preferences->isInitialized())
        co_await m_deps.preferences->setOnboardingDoneLocal(true);
    const QString userId = m_deps.user ? m_deps.user->state().id : QString();
    // A non-empty id also proves that m_deps.user is set, which the refresh below depends on.
    if (!userId.isEmpty() && m_deps.users) {
        QString error;
        // A failed result and an exception both end up as text in error; it is logged and the tour
        // still ends.
        try {
            nlohmann::ordered_json row = onboardingDoneRow();
            domain::UnitResult written = co_await m_deps.users->updateUserPartial(userId, std::move(row));
            if (written)
                co_await m_deps.user->refresh();
            else
                error = domain::failureName(written.error());
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        if (!error.isEmpty())
            domain::logger.error(QStringLiteral("Onboarding: backend completion deferred (") + error + u')');
    }
    // The pointer is null if the cubit was destroyed during the awaits above; no final state is
    // emitted then.
    if (!self)
        co_return;
    if (m_deps.preferences && m_deps.preferences->isInitialized())
        co_await m_deps.preferences->clearOnboardingState();
    // Read after the awaits, since the state may have changed meanwhile. testMode is left as it
    // is, which abortTest counts on.
    OnboardingState next = state();
    next.step = OnboardingStep::done;
    next.subStep = 0;
    next.active = false;
    emitState(next);
}

// Sets the flags in a state of their own before the move, so the welcome step already arrives as
// active.
QCoro::Task<> OnboardingCubit::startFromTest()
{
    OnboardingState next = state();
    next.testMode = true;
    next.active = true;
    emitState(next);
    co_await goTo(OnboardingStep::welcome);
}

// On reaching the profile step it checks the nickname at once: from welcome, a user with a valid
// one passes setupProfile and lands on createGarden within one call.
QCoro::Task<> OnboardingCubit::advance()
{
    if (!state().active)
        co_return;
    // Kept in a local because goTo changes state().step, and the checks below are about the step
    // just entered.
    const OnboardingStep step = nextStep(state().step);
    co_await goTo(step);
    if (step == OnboardingStep::setupProfile)
        co_await notifyProfileSatisfied();
    else if (step == OnboardingStep::done)
        co_await completeTour();
}

// Differs from advance in that it does not check the nickname on arrival, so the tour stays at
// setupProfile even when the nickname is valid.
QCoro::Task<> OnboardingCubit::forceNext()
{
    if (!state().active)
        co_return;
    const OnboardingStep step = nextStep(state().step);
    co_await goTo(step);
    if (step == OnboardingStep::done)
        co_await completeTour();
}

// Jumps to the finish step without completing the tour; completion still needs a further call.
// canSkip refuses it up to and including addFirstPlant.
QCoro::Task<> OnboardingCubit::skip()
{
    if (!state().active || !state().canSkip())
        co_return;
    domain::logger.info(QStringLiteral("Onboarding: skip from ") + onboardingStepName(state().step));
    co_await goTo(OnboardingStep::finish);
}

QCoro::Task<> OnboardingCubit::dismiss()
{
    if (!state().active)
        co_return;
    domain::logger.info(QStringLiteral("Onboarding: user dismissed at ") + onboardingStepName(state().step));
    co_await completeTour();
}

// completeTour carries testMode over into its final state, so the flag is cleared in a second
// state afterwards.
QCoro::Task<> OnboardingCubit::abortTest()
{
    co_await completeTour();
    OnboardingState next = state();
    next.testMode = false;
    emitState(next);
}

QCoro::Task<> OnboardingCubit::finishKeepingDemoPlants()
{
    co_await completeTour();
}

// The removal comes first and its result is merely logged, so a refused intent does not keep the
// tour open.
QCoro::Task<> OnboardingCubit::finishRemovingDemoPlants()
{
    if (m_deps.intents) {
        const domain::AppIntentResult result = co_await m_deps.intents->invoke(domain::app_intent_names::RemoveDemoPlants);
        domain::logger.info(QStringLiteral("Onboarding: remove_demo_plants -> ") + result.toString());
    }
    co_await completeTour();
}

// Reads the nickname from the user cubit itself, so a call made while it is still invalid leaves
// the step alone.
QCoro::Task<> OnboardingCubit::notifyProfileSatisfied()
{
    if (state().step != OnboardingStep::setupProfile)
        co_return;
    std::optional<QString> nickname;
    if (m_deps.user && m_deps.user->state().user)
        nickname = m_deps.user->state().user->nickname;
    if (!onboardingNicknameIsValid(nickname))
        co_return;
    co_await goTo(OnboardingStep::createGarden);
}

QCoro::Task<> OnboardingCubit::notifyGardenExists()
{
    if (state().step == OnboardingStep::createGarden)
        co_await goTo(OnboardingStep::exploreDashboard);
}

void OnboardingCubit::notifyPlantAdded()
{
    if (state().step != OnboardingStep::addFirstPlant || state().subStep >= 1)
        return;
    OnboardingState next = state();
    next.subStep = 1;
    emitState(next);
}

// Accepts sub-steps 0 to 2, so it does not require notifyPlantAdded to have run. Emitting 3 before
// the intent is awaited makes a second call return at the guard, and the demo plants are requested
// once.
QCoro::Task<> OnboardingCubit::notifyPlantPlaced()
{
    if (state().step != OnboardingStep::addFirstPlant || state().subStep >= 3)
        co_return;
    OnboardingState next = state();
    next.subStep = 3;
    emitState(next);
    QPointer<OnboardingCubit> self(this);
    if (m_deps.intents) {
        const domain::AppIntentResult result =
            co_await m_deps.intents->invoke(domain::app_intent_names::AddDemoPlants, demoCount());
        domain::logger.info(QStringLiteral("Onboarding: add_demo_plants -> ") + result.toString());
    }
    if (self)
        co_await goTo(OnboardingStep::showAchievements);
}

} // namespace hortana::application
