// Search, favourites and rewards as the state holders see them: a filter
// change runs one search of the local catalogue file, favourites change with
// an undo and follow another device, the coupon cooldown counts down from the
// server's seconds and the referral overview loads.
#include "integration/search_community_rewards/local_catalogue_fixture.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/settled_at_end.h"

#include "application/favorites/favorites_bloc.h"
#include "application/rewards/coupon_cubit.h"
#include "application/rewards/referral_cubit.h"
#include "application/search/observer_bloc.h"
#include "application/search/search_filter_cubit.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/coupon/coupon_repository_supabase_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_multisource_repository_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_local_impl.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_supabase_impl.h"
#include "infrastructure/repositories/referral/referral_repository_supabase_impl.h"

#include <QTemporaryDir>
#include <QTest>

namespace app = hortana::application;
namespace domain = hortana::domain;
namespace infra = hortana::infrastructure;
using hortana::test::awaitTask;
using hortana::test::LocalCatalogue;

namespace {

// Runs the event loop until the condition holds or the time is up, and returns whether it held.
// The loop has to run meanwhile, because the blocs' tasks, timers and network replies make no
// progress without it.
bool waitFor(const std::function<bool()> &condition, int ms = 15000)
{
    return QTest::qWaitFor(condition, ms);
}

// The common name also forms the Latin one, so "rose" gives "Rosa rose". The permission matters to
// the search test, where a plant marked "API" must not be found.
domain::Plant cataloguePlant(qint64 id, const QString &common, const QString &permission)
{
    domain::PlantArgs args;
    args.read_permission = permission;
    return domain::Plant(id, common, u"Rosa "_qs + common, args);
}

// One device: its database file with a small catalogue, and its favourites.
struct Device
{
    // Builds the local and remote favourites and joins them in one multisource repository, then
    // fills the catalogue. The lambdas capture this, so a Device must stay where it was built.
    explicit Device(infra::CloudService &cloudService)
        : cloud(cloudService), database(infra::db::openConnection(dir.path())), catalogue(database),
          local(database, [this] { return userId(); }), remote(cloudService, [this] { return userId(); }),
          favorites([] { return true; }, local, remote, [this] { return userId(); })
    {
        // By name a search for "rose" fits plants 1, 2 and 4; plant 2 carries the "API"
        // permission, so 1 and 4 are what remains. Plant 3 is the one that must not match.
        const QList<domain::Plant> plants{cataloguePlant(1, u"rose"_qs, u"P"_qs),
                                          catalogueRose(2, u"API"_qs), cataloguePlant(3, u"tulip"_qs, u"P"_qs),
                                          catalogueRose(4, u"S"_qs)};
        (void)awaitTask(catalogue.local().cleanInsertAll(plants, QDateTime::currentDateTimeUtc()));
    }
    // Puts the permission into the name as well: "API" gives "rose API", which the word "rose"
    // still matches. The plant can therefore be missing from a result only because of its
    // permission.
    static domain::Plant catalogueRose(qint64 id, const QString &permission)
    {
        return cataloguePlant(id, u"rose "_qs + permission, permission);
    }
    // Looked up at each call instead of being stored, so the repositories follow a later sign-in
    // or sign-out. Without a session the id is an empty string.
    [[nodiscard]] QString userId() const
    {
        const auto session = cloud.auth().currentSession();
        return session ? session->user.id : QString();
    }

    // The order of these fields matters: they are built from top to bottom and destroyed in
    // reverse. The directory must exist before the database opens in it and be removed after the
    // database is gone, and the repositories need the database before them.
    QTemporaryDir dir;
    infra::CloudService &cloud;
    infra::db::LocalDriftDatabase database;
    LocalCatalogue catalogue;
    infra::FavoritePlantsRepositoryLocalImpl local;
    infra::FavoritePlantsRepositorySupabaseImpl remote;
    infra::FavoritePlantsMultisourceRepositoryImpl favorites;
};

// Keeps the order of the given list, so a caller that does not care about order has to sort before
// comparing.
QList<qint64> idsOf(const QList<domain::Plant> &plants)
{
    QList<qint64> ids;
    for (const domain::Plant &p : plants)
        ids << p.plantId();
    return ids;
}

} // namespace

class SearchRewardsStateCloudTest : public hortana::test::CloudClientTest
{
};

// Needs no sign-in, as the observer searches the device's own catalogue file. The search counter
// tells one search from two, which the resulting state alone could not show.
TEST_F(SearchRewardsStateCloudTest, AFilterChangeRunsOneLocalSearchWithoutApiPlants)
{
    const auto cloud = client();
    Device device(*cloud);
    app::SearchFilterCubit filter;
    app::ObserverBloc observer(&device.catalogue, {});
    // Followed before the first change, so the observer is already attached when the filter
    // publishes.
    observer.followFilter(&filter);

    domain::SearchFilterPlants roses;
    roses.onlyFullProfiles = false;
    roses.plantname = u"rose"_qs;
    filter.filterChanged(roses);
    filter.filterChanged(roses); // the same filter again publishes nothing
    ASSERT_TRUE(waitFor([&] { return observer.state().code == app::ObserverStateCode::SUCCESS && !observer.isBusy(); }));
    // One search in all covers following the filter and both calls above; a search for the
    // repeated filter would make it 2.
    EXPECT_EQ(device.catalogue.searches, 1);
    QList<qint64> ids = idsOf(observer.state().plants);
    // The order of the hits is not what is tested, so the ids are sorted before the comparison.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{1, 4})) << "the API plant is left out";

    // A failed search keeps the plants shown.
    auto drop = [](infra::db::DbSession &session) { session.execute(u"DROP TABLE plants"_qs, {}, {u"plants"_qs}); };
    // Removing the table under the open database makes the next search fail in the real
    // repository, with no fake needed.
    awaitTask(device.database.run(std::move(drop)));
    // The name has to differ from the last filter, since an equal one would publish nothing and no
    // search would run to fail.
    domain::SearchFilterPlants tulips = roses;
    tulips.plantname = u"tulip"_qs;
    filter.filterChanged(tulips);
    ASSERT_TRUE(waitFor([&] { return observer.state().code == app::ObserverStateCode::FAILURE; }));
    // Still the two roses of the first search, now next to the FAILURE code.
    EXPECT_EQ(observer.state().plants.size(), 2);
}

// Follows one added plant through the bloc's state, the snackbar, the local database and the cloud
// row, then takes it back through the snackbar's action.
TEST_F(SearchRewardsStateCloudTest, FavouritesChangeWithAnUndoOfEachChange)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"fav-bloc"_qs);
    Device device(*cloud);
    app::SnackbarMessengerCubit snackbar;
    // The last argument takes the place of the translations: it writes the key and the plant name,
    // so adding the tulip reads "tADDEDFAVORITE(tulip)". A text without a plant name ends in empty
    // brackets, as in "tUNDO()".
    app::FavoritesBloc bloc({&device.favorites, &device.catalogue, &snackbar, nullptr,
                             [](const QString &key, const QVariantMap &args) {
                                 return key + u"("_qs + args.value(u"plantname"_qs).toString() + u")"_qs;
                             }});
    // Declared after the cloud, the device and the bloc, so it is destroyed first, while the cloud
    // and the database it points to still exist.
    const hortana::test::SettledAtEnd settled({cloud.get()}, {&device.database});
    // Waits for the first load, so the empty list checked next is a loaded one and not merely the
    // starting state.
    ASSERT_TRUE(waitFor([&] { return bloc.state().state == app::ObserverStateCode::SUCCESS; }));
    EXPECT_TRUE(bloc.state().favoriteIDs.isEmpty());

    const domain::Plant tulip = cataloguePlant(3, u"tulip"_qs, u"P"_qs);
    bloc.add(app::AddToFavoritesEvent{tulip});
    bloc.add(app::AddToFavoritesEvent{tulip}); // already a favourite: nothing
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    EXPECT_EQ(bloc.state().favoriteIDs, QList<qint64>{3});
    EXPECT_EQ(snackbar.state().text, u"tADDEDFAVORITE(tulip)"_qs);
    EXPECT_EQ(snackbar.state().actionLabel, u"tUNDO()"_qs);
    EXPECT_EQ(*awaitTask(device.local.getFavoritePlants()), QList<qint64>{3});
    // Polled instead of read once, because the cloud row need not be written yet when the bloc has
    // become idle.
    EXPECT_TRUE(waitFor([&] {
        return sqlValue(u"SELECT favorite_plants::text FROM favorites WHERE user_id = '%1'"_qs.arg(user.id)) == u"[3]"_qs;
    }));

    // Undo removes it again and offers to undo that.
    snackbar.triggerAction();
    // An empty list alone could be seen while the removal is still running; the snackbar text and
    // the local table are read only once the bloc is idle.
    ASSERT_TRUE(waitFor([&] { return bloc.state().favoriteIDs.isEmpty() && !bloc.isBusy(); }));
    EXPECT_EQ(snackbar.state().text, u"tREMOVEDFAVORITE(tulip)"_qs);
    EXPECT_TRUE(awaitTask(device.local.getFavoritePlants())->isEmpty());

}

// The bloc over the cloud's favourites row: a change written by another device
// of the same user reaches it through the row's change stream.
TEST_F(SearchRewardsStateCloudTest, FavouritesFollowAChangeFromAnotherDevice)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"fav-follow"_qs);
    Device device(*cloud);
    // Takes the remote repository directly instead of the multisource one, so the other device's
    // change can only arrive from the cloud. The plants themselves still come from this device's
    // catalogue.
    app::FavoritesBloc bloc({&device.remote, &device.catalogue, nullptr, nullptr, {}});
    ASSERT_TRUE(waitFor([&] { return bloc.state().state == app::ObserverStateCode::SUCCESS; }));

    const auto phoneCloud = client();
    (void)awaitTask(phoneCloud->auth().signInWithPassword(user.email, user.password));
    // A second device of the same user, with its own client, directory and database; the two share
    // nothing but the cloud row.
    Device phone(*phoneCloud);
    const hortana::test::SettledAtEnd settled({cloud.get(), phoneCloud.get()}, {&device.database, &phone.database});
    // Ids 1 and 4 are both in the first device's catalogue, so its bloc can turn them into plants
    // for the check at the end.
    ASSERT_TRUE(awaitTask(phone.remote.updateFavoritePlants({1, 4}, QDateTime::currentDateTimeUtc())).has_value());
    EXPECT_TRUE(waitFor([&] { return bloc.state().favoriteIDs == QList<qint64>{1, 4}; }))
        << bloc.state().favoriteIDs.size();
    EXPECT_EQ(idsOf(bloc.state().favoritePlants), (QList<qint64>{1, 4}));
}

// Walks one user through a refused purchase, a paid one and three ways a cubit learns of the
// cooldown: from its own purchase, from the loaded history and from the server's refusal.
TEST_F(SearchRewardsStateCloudTest, CouponCooldownCountsDownFromTheServersSeconds)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"coupon-cubit"_qs);
    infra::CouponRepositorySupabaseImpl coupons(*cloud, u"https://shop.test"_qs);
    int userReloads = 0;
    // Counts the reloads of the user that the cubit asks for. The co_return makes this lambda a
    // coroutine; without it nothing would create the task it promises to return.
    app::CouponCubit cubit(&coupons, [&]() -> QCoro::Task<> {
        ++userReloads;
        co_return;
    });

    // 100 is too little for this coupon, and the cubit must report exactly that balance as the
    // current one.
    sql(u"UPDATE users SET mossbits = 100 WHERE id = '%1'"_qs.arg(user.id));
    awaitTask(cubit.redeem(10));
    EXPECT_EQ(cubit.state().lastErrorKey, std::optional(u"insufficient"_qs));
    EXPECT_EQ(cubit.state().insufficientCurrent, std::optional<qint64>(100));
    EXPECT_FALSE(cubit.state().redeeming);
    // Taking the error also clears the amounts that belong to it.
    cubit.consumeLastError();
    EXPECT_EQ(cubit.state().insufficientNeeded, std::nullopt);

    sql(u"UPDATE users SET mossbits = 5000 WHERE id = '%1'"_qs.arg(user.id));
    awaitTask(cubit.redeem(10));
    ASSERT_TRUE(cubit.state().lastSuccess.has_value()) << cubit.state().lastErrorKey.value_or(QString()).toStdString();
    EXPECT_EQ(cubit.state().history.size(), 1);
    // One reload after one refused and one successful purchase: only the success asks for the user
    // again.
    EXPECT_EQ(userReloads, 1);
    EXPECT_EQ(cubit.state().cooldownSecondsLeft, app::CouponCubit::cooldownSeconds);
    EXPECT_TRUE(cubit.countdownRunning());

    // A new page reads the coupon of 100 s ago and counts down from what is left.
    sql(u"UPDATE user_mossbit_rewards SET created_at = now() - interval '100 seconds' WHERE user_id = '%1'"_qs.arg(user.id));
    // This cubit has no purchase of its own, so whatever cooldown it shows comes from the history
    // it loads.
    app::CouponCubit page(&coupons, {});
    awaitTask(page.loadHistory());
    // Read once into a variable, because the countdown goes on and would shift the value between
    // the checks. An hour less the 100 seconds gives 3500; the lower bound allows five seconds for
    // the calls in between.
    const qint64 start = page.state().cooldownSecondsLeft;
    EXPECT_GE(start, 3495);
    EXPECT_LE(start, 3500);
    EXPECT_TRUE(waitFor([&] { return page.state().cooldownSecondsLeft == start - 1; }, 3000));

    // While the cooldown lasts a purchase is not tried; the server would refuse it anyway.
    const QString balance = sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(user.id));
    awaitTask(page.redeem(10));
    EXPECT_FALSE(page.state().lastSuccess.has_value());
    // The stored balance is compared as well, since a missing success in the state would not prove
    // that nothing was paid.
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(user.id)), balance);

    // The server's own cooldown answer sets the countdown.
    app::CouponCubit fresh(&coupons, {});
    // No history was loaded here, so the cubit knows of no cooldown and does ask the server, which
    // answers with the seconds left. The lower bound is wider than above because more time has
    // passed since the coupon was backdated.
    awaitTask(fresh.redeem(10));
    EXPECT_GE(fresh.state().cooldownSecondsLeft, 3490);
    EXPECT_LE(fresh.state().cooldownSecondsLeft, 3500);
    EXPECT_TRUE(fresh.countdownRunning());
    fresh.close();
    // Closing must stop the countdown, or it would go on ticking for a page that has gone.
    EXPECT_FALSE(fresh.countdownRunning());
}

// Loads the overview twice, once signed in and once signed out, to show that a failure adds an
// error key without clearing what was loaded.
TEST_F(SearchRewardsStateCloudTest, TheReferralOverviewLoads)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"referral-cubit"_qs);
    infra::ReferralRepositorySupabaseImpl referrals(*cloud);
    app::ReferralCubit cubit(&referrals);
    awaitTask(cubit.loadOverview());
    ASSERT_TRUE(cubit.state().overview.has_value()) << cubit.state().lastErrorKey.value_or(QString()).toStdString();
    EXPECT_FALSE(cubit.state().loading);
    // The coalesce turns a missing code into an empty string, so both sides can be compared as
    // text.
    EXPECT_EQ(cubit.state().overview->referralCode,
              sqlValue(u"SELECT coalesce(referral_code, '') FROM users WHERE id = '%1'"_qs.arg(user.id)));
    EXPECT_EQ(cubit.state().lastErrorKey, std::nullopt);

    // Signed out the load fails and keeps the overview shown.
    (void)awaitTask(cloud->auth().signOut());
    awaitTask(cubit.loadOverview());
    EXPECT_EQ(cubit.state().lastErrorKey, std::optional(u"load_failed"_qs));
    EXPECT_TRUE(cubit.state().overview.has_value());
}
