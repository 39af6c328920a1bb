// The messages of the state holders reach the started app's snack bar: the
// favourites' removal offers its undo on the window's one snack bar, and the
// undo puts the plant back.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"

#include "app/startup/app_startup.h"
#include "application/favorites/favorites_bloc.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QQuickItem>
#include <QTemporaryDir>

namespace app = hortana::app;
namespace application = hortana::application;
using hortana::test::UiHarness;

class StateMessagesTest : public hortana::test::CloudClientTest
{
};

TEST_F(StateMessagesTest, RemovingAFavouriteOffersItsUndoOnTheSnackBarAndTheUndoPutsItBack)
{
    const auto seeder = client();
    // Past the onboarding, and on the start-up's first page: the onboarding's
    // profile page would come over the snack bar at a moment of its own.
    const hortana::test::TestUser user = signedInUser(*seeder, u"snack-undo"_qs, Json::object());
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), user.email, user.password);
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    app::AppStartup &startup = *run->startup;
    UiHarness &ui = *run->ui;
    const auto favorites = startup.services().get<application::FavoritesBloc>();
    const hortana::domain::Plant comfrey(7, u"Comfrey"_qs, u"Symphytum officinale"_qs);
    favorites->add(application::AddToFavoritesEvent{comfrey});
    ASSERT_TRUE(UiHarness::waitFor([&] { return favorites->state().favoriteIDs.contains(7) && !favorites->isBusy(); }));

    const auto shown = [&ui] {
        QObject *text = ui.object(u"snackBarText"_qs);
        return text && ui.item(u"snackBar"_qs)->isVisible() ? text->property("text").toString() : QString();
    };
    favorites->add(application::RemoveFromFavoritesEvent{comfrey});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown() == u"Comfrey removed from your favourites"; }, 20000))
        << shown().toStdString();
    EXPECT_FALSE(favorites->state().favoriteIDs.contains(7));
    EXPECT_EQ(ui.object(u"snackBarAction"_qs)->property("text").toString(), u"Undo");
    ui.screenshot(u"favourite_removed_undo_offered"_qs);

    ASSERT_TRUE(ui.click(u"snackBarAction"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return favorites->state().favoriteIDs.contains(7) && !favorites->isBusy(); }))
        << "the undo puts the plant back";
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown() == u"Comfrey added to your favourites"; }, 20000))
        << shown().toStdString();
    favorites->close();
}
