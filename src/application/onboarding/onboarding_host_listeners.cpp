// The onboarding tour's application events.
#include "application/onboarding/onboarding_host_listeners.h"

#include "application/garden/garden_bloc.h"
#include "application/intents/active_garden_bloc_holder.h"

#include <algorithm>

namespace hortana::application {

namespace {

// Translates user, tour and garden states into notifications for the onboarding cubit. User and
// tour changes are compared with the last state held here, so that unrelated changes are dropped,
// whereas garden states are judged singly against the tour's current step. The cubit checks its
// step again on each notification. The asynchronous ones are started and not awaited, so their
// outcome shows up as a later tour state.
std::optional<QString> nicknameOf(const UserState &state)
{
    return state.user ? state.user->nickname : std::nullopt;
}

bool onboardingDoneOf(const UserState &state)
{
    return state.user && state.user->onboardingDone;
}

} // namespace

bool gardenStateShowsGarden(const GardenState &state)
{
    if (std::holds_alternative<GardenLoaded>(state))
        return true;
    if (const auto *list = std::get_if<GardenListLoaded>(&state))
        return !list->gardens.isEmpty() || list->selectedGarden.has_value();
    return false;
}

OnboardingHostListeners::OnboardingHostListeners(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
{
    if (m_deps.onboarding) {
        // Taken before listening, so the first change is compared with the tour's real state and
        // not with a default one.
        m_lastOnboarding = m_deps.onboarding->state();
        m_deps.onboarding->listen(this, [this](const OnboardingState &next) {
            // Stores the new state before handling it: if the handler moves the tour on, the
            // nested change finds this state as its predecessor.
            const OnboardingState previous = std::exchange(m_lastOnboarding, next);
            onboardingChanged(previous, next);
        });
    }
}

void OnboardingHostListeners::follow(const UserCubit *user, const GardenBloc *gardens)
{
    if (user) {
        m_lastUser = user->state();
        user->listen(this, [this](const UserState &next) {
            const UserState previous = std::exchange(m_lastUser, next);
            userChanged(previous, next);
        });
    }
    if (gardens)
        gardens->listen(this, [this](const GardenState &state) { gardenStateArrived(state); });
}

void OnboardingHostListeners::userChanged(const UserState &previous, const UserState &next)
{
    // The id, the done flag and the nickname are what counts; a change to any other part of the
    // profile stops here.
    if (previous.id == next.id && onboardingDoneOf(previous) == onboardingDoneOf(next)
        && nicknameOf(previous) == nicknameOf(next))
        return;
    OnboardingCubit *tour = m_deps.onboarding;
    if (!tour || !next.user || !tour->state().active || tour->state().step != OnboardingStep::setupProfile)
        return;
    if (onboardingNicknameIsValid(nicknameOf(next)))
        (void)tour->notifyProfileSatisfied();
}

void OnboardingHostListeners::onboardingChanged(const OnboardingState &previous, const OnboardingState &next)
{
    // Covers a garden that existed before the tour reached this step, when no new garden state
    // need follow to report it.
    if (previous.step == next.step || !next.active || next.step != OnboardingStep::createGarden)
        return;
    if (m_deps.onboarding && m_deps.currentGardens && gardenStateShowsGarden(m_deps.currentGardens()))
        (void)m_deps.onboarding->notifyGardenExists();
}

void OnboardingHostListeners::gardenStateArrived(const GardenState &state)
{
    // Done for each garden state, with or without a tour, and first, because notifyPlantPlaced
    // below invokes the intent that adds the demo plants.
    if (m_deps.pointIntentsAtGardens)
        m_deps.pointIntentsAtGardens();
    OnboardingCubit *tour = m_deps.onboarding;
    if (!tour)
        return;
    // The tour as it was when the garden state came: a notification below may move it on.
    const OnboardingState arrivedAt = tour->state();
    if (!arrivedAt.active)
        return;
    if (arrivedAt.step == OnboardingStep::createGarden) {
        if (gardenStateShowsGarden(state))
            (void)tour->notifyGardenExists();
        return;
    }
    if (arrivedAt.step != OnboardingStep::addFirstPlant)
        return;
    // With sub-step 0 an added plant raises the tour to 1, but arrivedAt still holds 0, so the
    // next check returns; a later garden state then finds 1 and looks for a placed plant.
    if (std::holds_alternative<GardenPlantAddedSuccessfully>(state) && arrivedAt.subStep < 1)
        tour->notifyPlantAdded();
    // A plant added already placed is noticed with the next garden state.
    if (arrivedAt.subStep < 1 || arrivedAt.subStep >= 3)
        return;
    const std::optional<domain::Garden> garden = shownGarden(state);
    if (!garden)
        return;
    const QList<domain::GardenPlant> &plants = garden->gardenPlants();
    // One plant with a geo point is enough, and it need not be the plant just added.
    if (std::any_of(plants.begin(), plants.end(), [](const domain::GardenPlant &p) { return p.firstGeoPoint(); }))
        (void)tour->notifyPlantPlaced();
}

} // namespace hortana::application
