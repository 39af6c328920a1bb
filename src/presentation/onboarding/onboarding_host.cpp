// The onboarding tour of a window.
#include "presentation/onboarding/onboarding_host.h"

#include "application/garden/garden_bloc.h"
#include "application/intents/active_garden_bloc_holder.h"
#include "application/onboarding/onboarding_host_listeners.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Binds one window's QML to a shared tour cubit: state is read straight from the cubit, and button
// calls are passed on to it. The constructor picks either the installed trio or the app's
// services, then sets up the listeners and subscribes to the tour's state. On each new state it
// first points the app intents at this window's garden bloc and then emits stateChanged. Without a
// tour it stops early, and the host stays idle.
struct InstalledTour
{
    std::shared_ptr<application::OnboardingCubit> tour;
    std::shared_ptr<application::UserCubit> user;
    std::shared_ptr<application::GardenBloc> gardens;
};

InstalledTour &installedTour()
{
    static InstalledTour installed;
    return installed;
}

} // namespace

// The three are replaced together, so nothing of an earlier installation lingers. Hosts already
// built hold their own shared pointers and are not affected.
void OnboardingHost::install(std::shared_ptr<application::OnboardingCubit> tour,
                             std::shared_ptr<application::UserCubit> user,
                             std::shared_ptr<application::GardenBloc> gardens)
{
    installedTour() = {std::move(tour), std::move(user), std::move(gardens)};
}

OnboardingHost::OnboardingHost(QObject *parent)
    : QObject(parent)
{
    const InstalledTour &installed = installedTour();
    // The tour alone decides for all three: a scene that installs a tour without user or gardens
    // gets null for these, not the app's.
    if (installed.tour) {
        m_tour = installed.tour;
        m_user = installed.user;
        m_gardens = installed.gardens;
    } else {
        m_tour = appService<application::OnboardingCubit>();
        m_user = appService<application::UserCubit>();
        m_gardens = appService<application::GardenBloc>();
    }
    // Every getter and operation below checks m_tour again, so such a host reports inactive, an
    // empty step and sub-step 0.
    if (!m_tour)
        return;
    // An installed tour gets no holder, which turns pointIntents into a no-op and leaves the app's
    // intents where they were.
    const std::shared_ptr<application::ActiveGardenBlocHolder> holder =
        installed.tour ? nullptr : appService<application::ActiveGardenBlocHolder>();
    // Weak, so that the callbacks below do not keep the garden bloc alive; once it is gone they
    // pass on null or report the initial state.
    const std::weak_ptr<application::GardenBloc> gardens = m_gardens;
    // The app intents (the demo plants) act on the garden bloc of the window.
    auto pointIntents = [holder, gardens] {
        if (holder)
            holder->setBloc(gardens.lock().get());
    };
    application::OnboardingHostListeners::Dependencies deps;
    deps.onboarding = m_tour.get();
    deps.currentGardens = [gardens]() -> application::GardenState {
        const auto bloc = gardens.lock();
        return bloc ? bloc->state() : application::GardenState(application::GardenInitial{});
    };
    deps.pointIntentsAtGardens = pointIntents;
    // The listeners get plain pointers to the tour, user and gardens. m_listeners is declared
    // after those members and therefore destroyed first, so keep that order in the header.
    m_listeners = std::make_unique<application::OnboardingHostListeners>(std::move(deps));
    m_listeners->follow(m_user.get(), m_gardens.get());
    // Points the intents right away, without waiting for the tour's first state change.
    pointIntents();
    m_tour->listen(this, [this, pointIntents](const application::OnboardingState &) {
        pointIntents();
        emit stateChanged();
    });
}

// Defined here because the header only forward-declares OnboardingHostListeners, and the
// unique_ptr needs the complete type to delete it.
OnboardingHost::~OnboardingHost() = default;

bool OnboardingHost::active() const
{
    // Both parts count: a tour still flagged active at the step `done` does not show the layer.
    return m_tour && m_tour->state().active && m_tour->state().step != application::OnboardingStep::done;
}

QString OnboardingHost::step() const
{
    // The empty name matches no step in SpotlightCoach, which then gives empty texts and no
    // buttons.
    return m_tour ? application::onboardingStepName(m_tour->state().step) : QString();
}

int OnboardingHost::subStep() const
{
    return m_tour ? m_tour->state().subStep : 0;
}

bool OnboardingHost::testMode() const
{
    return m_tour && m_tour->state().testMode;
}

bool OnboardingHost::canSkip() const
{
    return m_tour && m_tour->state().canSkip();
}

// The layer starts the cubit's operations and shows whatever state they emit next.
void OnboardingHost::advance()
{
    if (m_tour)
        (void)m_tour->advance();
}

void OnboardingHost::skip()
{
    if (m_tour)
        (void)m_tour->skip();
}

void OnboardingHost::dismiss()
{
    if (m_tour)
        (void)m_tour->dismiss();
}

void OnboardingHost::forceNext()
{
    if (m_tour)
        (void)m_tour->forceNext();
}

void OnboardingHost::abortTest()
{
    if (m_tour)
        (void)m_tour->abortTest();
}

void OnboardingHost::notifyPlantPlaced()
{
    if (m_tour)
        (void)m_tour->notifyPlantPlaced();
}

void OnboardingHost::finishRemovingDemoPlants()
{
    if (m_tour)
        (void)m_tour->finishRemovingDemoPlants();
}

void OnboardingHost::finishKeepingDemoPlants()
{
    if (m_tour)
        (void)m_tour->finishKeepingDemoPlants();
}

} // namespace hortana::presentation
