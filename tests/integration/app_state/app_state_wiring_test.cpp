// The application state in the started app's container: every registration builds
// against the local cloud, the long-lived holders are single, the sign-up form is
// fresh per page, and the intents act on the container's garden bloc.
#include "integration/app_state/app_state_fixture.h"

#include "app/connectivity/network_status_source.h"
#include "app/startup/app_startup.h"
#include "application/auth/auth_bloc.h"
#include "application/auth/signupform_bloc.h"
#include "application/intents/app_intents.h"
#include "application/note/note_bloc.h"
#include "application/onboarding/onboarding_cubit.h"
#include "application/user/user_cubit.h"
#include "domain/intents/app_intent_names.h"

namespace app = hortana::app;
namespace application = hortana::application;
namespace names = hortana::domain::app_intent_names;

TEST(AppStateWiringTest, TheStartedAppHoldsTheStateHoldersOnceAndTheFormFreshPerPage)
{
    const auto env = hortana::test::CloudEnv::fixture();
    ASSERT_TRUE(env);
    QTemporaryDir dir;
    app::ManualNetworkStatusSource network;
    app::AppStartup::Options options;
    options.dataDir = dir.path();
    options.config.cloudUrl = env->url;
    options.config.cloudAnonKey = env->anonKey;
    options.networkSource = &network;
    options.sessionStore = [] { return std::make_unique<hortana::infrastructure::MemorySessionStore>(); };
    app::AppStartup startup(options);
    ASSERT_TRUE(QCoro::waitFor(startup.start()));

    app::ServiceLocator &services = startup.services();
    EXPECT_TRUE(services.resolveAll().isEmpty()) << services.resolveAll().join(u", "_qs).toStdString();
    EXPECT_EQ(services.get<application::GardenBloc>(), services.get<application::GardenBloc>());
    EXPECT_EQ(services.get<application::NoteBloc>(), services.get<application::NoteBloc>());
    EXPECT_NE(services.get<application::SignupformBloc>(), services.get<application::SignupformBloc>());
    EXPECT_EQ(services.get<application::ActiveGardenBlocHolder>()->bloc(), services.get<application::GardenBloc>().get());
    EXPECT_EQ(services.get<hortana::domain::AppIntentRegistry>()->names(),
              (QStringList{names::OpenProfile, names::ShowAchievements, names::AddDemoPlants, names::RemoveDemoPlants}));
    // Nobody is signed in: the user state is empty and the garden intents have no garden.
    EXPECT_TRUE(services.get<application::UserCubit>()->state().id.isEmpty());
    const auto result = QCoro::waitFor(services.get<hortana::domain::AppIntentRegistry>()->invoke(names::AddDemoPlants));
    EXPECT_FALSE(result.success());
    EXPECT_EQ(result.message(), u"No active garden."_qs);
    services.get<application::GardenBloc>()->close();
}
