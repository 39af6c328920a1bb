// The onboarding tour on its own: which nicknames satisfy the profile step, when a
// skip is allowed, and what completing the tour leaves in the preferences.
#include "application/onboarding/onboarding_cubit.h"
#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using hortana::application::OnboardingCubit;
using hortana::application::OnboardingState;
using hortana::application::OnboardingStep;
using hortana::application::UserCubit;
using hortana::application::UserPreferences;
using hortana::test::awaitTask;

namespace {

// Member order matters: the store's file lies in dir, and the cubit holds raw pointers to
// preferences and user, so these are built before it and destroyed after it. Each Tour has its own
// temporary directory, so no stored step leaks from one case into the next.
struct Tour
{
    QTemporaryDir dir;
    std::shared_ptr<hortana::infrastructure::KeyValueStore> store =
        std::make_shared<hortana::infrastructure::KeyValueStore>(dir.filePath(u"p.json"_qs));
    UserPreferences preferences;
    UserCubit user{UserCubit::Dependencies{}};
    std::unique_ptr<OnboardingCubit> cubit;

    Tour()
    {
        preferences.initialize(store);
        cubit = std::make_unique<OnboardingCubit>(OnboardingCubit::Dependencies{&preferences, &user, nullptr, nullptr});
    }
    // Replaces the whole user record; nullopt gives a user with an id but no nickname.
    void nickname(std::optional<QString> name)
    {
        hortana::domain::CustomUser record;
        record.id = u"u1"_qs;
        record.nickname = std::move(name);
        user.setUser(record);
    }
};

} // namespace

TEST(OnboardingCubitTest, OnlyARealNicknameSatisfiesTheProfileStep)
{
    struct Case
    {
        std::optional<QString> nickname;
        OnboardingStep after;
    };
    // A name is judged trimmed and without regard to case, so " UnKnown " counts as unknown. With
    // " Ada " the single advance leaves welcome and runs on through setupProfile to createGarden;
    // with the others it stops at setupProfile.
    const std::vector<Case> cases{
        {std::nullopt, OnboardingStep::setupProfile}, {u""_qs, OnboardingStep::setupProfile},
        {u"   "_qs, OnboardingStep::setupProfile},   {u"unknown"_qs, OnboardingStep::setupProfile},
        {u" UnKnown "_qs, OnboardingStep::setupProfile}, {u" Ada "_qs, OnboardingStep::createGarden},
    };
    for (const Case &c : cases) {
        Tour tour;
        tour.nickname(c.nickname);
        awaitTask(tour.cubit->startFromTest());
        awaitTask(tour.cubit->advance());
        EXPECT_EQ(tour.cubit->state().step, c.after) << c.nickname.value_or(u"<none>"_qs).toStdString();
        EXPECT_EQ(tour.preferences.getOnboardingStep(), hortana::application::onboardingStepName(c.after));
    }
}

TEST(OnboardingCubitTest, SkippingIsAllowedOnlyAfterTheFirstPlant)
{
    // Relies on the enumerators running without gaps from 0 to done, in tour order: addFirstPlant
    // itself still refuses a skip, the step after it allows one.
    for (int s = 0; s <= static_cast<int>(OnboardingStep::done); ++s) {
        const auto step = static_cast<OnboardingStep>(s);
        OnboardingState state;
        state.step = step;
        EXPECT_EQ(state.canSkip(), step > OnboardingStep::addFirstPlant) << s;
    }
    Tour tour;
    awaitTask(tour.cubit->startFromTest());
    awaitTask(tour.cubit->skip());
    EXPECT_EQ(tour.cubit->state().step, OnboardingStep::welcome) << "no skip before the first plant";
    // forceNext also passes steps whose condition is unmet; no nickname has been set here.
    while (tour.cubit->state().step != OnboardingStep::showAchievements)
        awaitTask(tour.cubit->forceNext());
    awaitTask(tour.cubit->skip());
    // A skip lands on finish, not on done, so the tour stays active until it is ended.
    EXPECT_EQ(tour.cubit->state().step, OnboardingStep::finish);
    EXPECT_TRUE(tour.cubit->state().active);
}

TEST(OnboardingCubitTest, CompletingTheTourEndsItAndClearsItsPreferences)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>(OnboardingCubit &)> end;
        // Only abortTest leaves test mode; the other two endings keep it on.
        bool testModeAfter;
    };
    const std::vector<Case> cases{
        {"dismiss", [](OnboardingCubit &c) { return c.dismiss(); }, true},
        {"abort the test", [](OnboardingCubit &c) { return c.abortTest(); }, false},
        {"advance past finish",
         [](OnboardingCubit &c) -> QCoro::Task<> {
             // The coroutine keeps only a reference to the cubit, which holds because the test
             // awaits it while the Tour is alive.
             while (c.state().step != OnboardingStep::done)
                 co_await c.forceNext();
         },
         true},
    };
    for (const Case &c : cases) {
        Tour tour;
        awaitTask(tour.cubit->startFromTest());
        awaitTask(tour.cubit->forceNext());
        // Makes sure a step was stored, so that its absence below means cleared and not never
        // written.
        ASSERT_TRUE(tour.preferences.getOnboardingStep().has_value());
        awaitTask(c.end(*tour.cubit));
        EXPECT_EQ(tour.cubit->state().step, OnboardingStep::done) << c.name;
        EXPECT_FALSE(tour.cubit->state().active) << c.name;
        EXPECT_EQ(tour.cubit->state().testMode, c.testModeAfter) << c.name;
        EXPECT_FALSE(tour.preferences.getOnboardingStep().has_value()) << c.name;
        // A tour begun with startFromTest leaves no done mark in the store, whichever way it ends.
        EXPECT_FALSE(tour.store->getBool(u"onboarding_done_local"_qs).has_value()) << c.name;
        // Ended, the tour ignores further moves.
        awaitTask(tour.cubit->advance());
        EXPECT_EQ(tour.cubit->state().step, OnboardingStep::done) << c.name;
    }
}
