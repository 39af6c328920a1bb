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
#include "domain/repositories/day_plants_repository.h"
#include "domain/repositories/plant_repository.h"
#include "support/app_run.h"

namespace app = hortana::app;
namespace application = hortana::application;
namespace names = hortana::domain::app_intent_names;

namespace {

// The app started on the local cloud, its data in a folder of its own, the network set by
// hand and the session kept in memory.
class AppStateWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto env = hortana::test::CloudEnv::fixture();
        ASSERT_TRUE(env);
        ASSERT_TRUE(m_dir.isValid());
        app::AppStartup::Options options = hortana::test::AppRun::optionsFor(*env, m_dir.path());
        options.networkSource = &m_network;
        options.sessionStore = [] { return std::make_unique<hortana::infrastructure::MemorySessionStore>(); };
        startup = std::make_unique<app::AppStartup>(options);
        ASSERT_TRUE(QCoro::waitFor(startup->start()));
    }

    QTemporaryDir m_dir;
    app::ManualNetworkStatusSource m_network;
    std::unique_ptr<app::AppStartup> startup;
};

} // namespace

TEST_F(AppStateWiringTest, TheStartedAppHoldsTheStateHoldersOnceAndTheFormFreshPerPage)
{
    app::ServiceLocator &services = startup->services();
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

// A read of the catalogue may outlive the app's container (a holder of its own keeps the
// catalogue, a refresh resumes after its rows were mapped): it ends without reaching the
// container's cloud client, which is shut down and gone by then, and reads nothing from it.
TEST_F(AppStateWiringTest, ACatalogueHeldPastTheAppsEndReadsNothingThroughItsGoneCloudClient)
{
    const std::shared_ptr<hortana::domain::PlantRepository> catalogue =
        startup->services().get<hortana::domain::PlantRepository>();
    const std::shared_ptr<hortana::domain::DayPlantsRepository> dayPlants =
        startup->services().get<hortana::domain::DayPlantsRepository>();
    startup.reset();

    // The copy on the device is empty and the network up: the read asks the cloud first.
    const auto plants = hortana::test::awaitTask(catalogue->getAll());
    EXPECT_TRUE(!plants.has_value() || plants->isEmpty());
    EXPECT_FALSE(hortana::test::awaitTask(dayPlants->get()).has_value());
}
