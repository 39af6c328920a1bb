// The router: pushes that wait for the page's result, replace, replace-all,
// pop, and the sign-in guard in front of every route that needs a session.
#include "app/router/app_router.h"

#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using hortana::app::AppRouter;
using hortana::app::AuthGuard;
using hortana::app::PageRouteInfo;
using hortana::app::RouteTable;
namespace routes = hortana::app::routes;

namespace {
// Lists the stack from the bottom up, so the last name is the page on top.
QStringList names(const AppRouter &router)
{
    QStringList list;
    for (const auto &route : router.stack())
        list << route.name;
    return list;
}
} // namespace

TEST(AppRouterTest, PushGivesTheResultThePageWasPoppedWith)
{
    AppRouter router(AuthGuard([] { return true; }));
    router.replaceAll({routes::home()});
    // The task stays open as long as the page is on the stack, so it is kept here and awaited only
    // after the pop. Awaiting it now would never return.
    auto pending = router.push(routes::gardenPlantDetail(42));
    EXPECT_EQ(router.topRouteName(), u"GardenPlantDetailRoute");
    // The id must be stored as a 64-bit integer, whatever type the caller's number had.
    EXPECT_EQ(router.stack().last().args.value(u"gardenPlantId"_qs), QVariant(qlonglong(42)));
    EXPECT_TRUE(router.pop(QVariant(u"saved"_qs)));
    const auto result = hortana::test::awaitTask(std::move(pending));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QVariant(u"saved"_qs));
    EXPECT_EQ(names(router), QStringList{u"HomeRoute"_qs});

    // Popped without a result, or cleared away by replace-all: none.
    auto plain = router.push(routes::plantDeepLink(u"malus"_qs));
    EXPECT_TRUE(router.maybePop());
    EXPECT_FALSE(hortana::test::awaitTask(std::move(plain)).has_value());
    // The page goes without a pop of its own; its caller must still be released, or it would wait
    // for ever.
    auto cleared = router.push(routes::publicGarden(3));
    EXPECT_TRUE(router.replaceAll({routes::home()}));
    EXPECT_FALSE(hortana::test::awaitTask(std::move(cleared)).has_value());
}

TEST(AppRouterTest, ReplacePopAndTheTopRouteName)
{
    AppRouter router(AuthGuard([] { return true; }));
    // An empty stack still has a name to report, so callers need no special case for it.
    EXPECT_EQ(router.topRouteName(), QLatin1String(RouteTable::rootName)) << "no pages yet";
    EXPECT_FALSE(router.pop()) << "nothing to pop";
    router.replaceAll({routes::home(), PageRouteInfo{u"SearchRoute"_qs, {}}});
    // The route was given without arguments; the table's default has been filled in by the time it
    // is on the stack.
    EXPECT_EQ(router.stack().last().args.value(u"showGardenAppliedSnackbar"_qs), QVariant(false));
    EXPECT_TRUE(router.replace(PageRouteInfo{u"DetailsRoute"_qs, {{u"plant"_qs, QVariantMap{{u"id"_qs, 1}}}}}));
    // Replace exchanges only the top page, so home stays below and the pop that follows returns to
    // it.
    EXPECT_EQ(names(router), (QStringList{u"HomeRoute"_qs, u"DetailsRoute"_qs}));
    EXPECT_TRUE(router.pop());
    EXPECT_FALSE(router.pop()) << "the last route stays";
    EXPECT_EQ(names(router), QStringList{u"HomeRoute"_qs});
    // The path is matched against the table and its number becomes the argument, which opens the
    // same page as a push by name.
    EXPECT_TRUE(router.navigatePath(u"/gp/7"_qs));
    EXPECT_EQ(router.topRouteName(), u"GardenPlantDetailRoute");
}

TEST(AppRouterTest, BadRoutesAreRefusedAndTheStackStays)
{
    AppRouter router(AuthGuard([] { return true; }));
    router.replaceAll({routes::home()});
    // Attached after the first replace-all, so any signal it counts comes from a refused call.
    QSignalSpy changes(&router, &AppRouter::stackChanged);
    EXPECT_FALSE(router.navigate(u"GardenPlantDetailRoute"_qs, {{u"gardenPlantId"_qs, u"x"_qs}}));
    EXPECT_TRUE(router.lastError().contains(u"integer"));
    EXPECT_FALSE(router.navigatePath(u"/gp/x"_qs));
    EXPECT_FALSE(router.replace(PageRouteInfo{u"NoSuchRoute"_qs, {}}));
    // One bad route refuses the whole list: home alone must not be put in place, or the stack
    // would be half changed.
    EXPECT_FALSE(router.replaceAll({routes::home(), PageRouteInfo{u"GardenMapRoute"_qs, {}}}));
    // A refused push must end its task at once without a result, as there is no page whose leaving
    // could end it.
    EXPECT_FALSE(hortana::test::awaitTask(router.pushPath(u"/nowhere"_qs)).has_value());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(names(router), QStringList{u"HomeRoute"_qs});
}

TEST(AppRouterTest, WithoutASessionEveryGuardedRouteLandsOnSignIn)
{
    // The guard asks through this reference each time, so switching it later signs the user in for
    // the router that already exists.
    bool session = false;
    AppRouter router(AuthGuard([&] { return session; }));
    router.replaceAll({routes::splash()});
    int guarded = 0;
    for (const auto &def : RouteTable::all()) {
        // Each route with just its required arguments.
        PageRouteInfo route{def.name, {}};
        for (const auto &arg : def.args) {
            if (!arg.required)
                continue;
            using T = hortana::app::RouteArgType;
            // Gives each required argument a value of its declared type. Without it the route
            // would be refused for its arguments, and the guard would not be what is tested.
            QVariant value = arg.type == T::integer ? QVariant(1) : arg.type == T::text ? QVariant(u"t"_qs)
                           : arg.type == T::boolean ? QVariant(true) : arg.type == T::list ? QVariant(QVariantList{})
                           : arg.type == T::choice ? QVariant(arg.choices.first()) : QVariant(QVariantMap{{u"id"_qs, 1}});
            route.args.insert(arg.name, value);
        }
        // Starts each route from the splash page alone, so the depth checked below does not depend
        // on the route before.
        router.replaceAll({routes::splash()});
        const bool open = AuthGuard::isOpen(def.name);
        auto result = router.push(route);
        // An open route ends up on top itself; a guarded one is exchanged for the sign-in page.
        EXPECT_EQ(router.topRouteName(), open ? def.name : u"SignInRoute"_qs) << def.name.toStdString();
        if (!open) {
            ++guarded;
            // The caller learns at once that its page did not open, rather than waiting until
            // sign-in is over.
            EXPECT_FALSE(hortana::test::awaitTask(std::move(result)).has_value());
            // A second refusal while sign-in shows pushes nothing more.
            EXPECT_FALSE(router.navigate(route.name, route.args));
            // Splash plus one sign-in page. Without this rule, repeated attempts would pile up
            // sign-in pages.
            EXPECT_EQ(router.depth(), 2) << def.name.toStdString();
            // Unlike the refused navigate, this returns true, because the stack did change: the
            // sign-in page takes the place of the guarded route.
            EXPECT_TRUE(router.replaceAll({route}));
            EXPECT_EQ(names(router), QStringList{u"SignInRoute"_qs});
        }
    }
    // The table has 74 routes and 9 of them are open, so 65 need a session. Adding a route or
    // opening one means changing these numbers on purpose.
    EXPECT_EQ(guarded, 74 - 9);
    session = true;
    router.replaceAll({routes::home()});
    EXPECT_EQ(router.topRouteName(), u"HomeRoute") << "with a session the route opens";
    // The replaced pages' callers resume from the event loop: let them end.
    QCoreApplication::processEvents();
}

// A page with unsaved work vetoes its leaving: a pop only asks it (and fails), the page then
// leaves by popEntry, which pops nothing but its own entry on top; a push above it still works.
TEST(AppRouterTest, AVetoedTopRouteIsOnlyAskedAndLeavesByPoppingItsOwnEntry)
{
    AppRouter router(AuthGuard([] { return true; }));
    router.replaceAll({routes::home()});
    auto pending = router.push(routes::gardenPlantDetail(42));
    // The page's own entry is needed, since the veto and the request to leave belong to one entry
    // and not to the router.
    auto *entry = qobject_cast<hortana::app::RouteEntry *>(router.entries().constLast());
    ASSERT_NE(entry, nullptr);
    entry->setLeaveVetoed(true);
    QSignalSpy asked(entry, &hortana::app::RouteEntry::leaveRequested);

    EXPECT_FALSE(router.pop());
    EXPECT_FALSE(router.popPage());
    // Each of the two failed calls asks the page exactly once, and the depth below shows that it
    // was not removed.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(router.depth(), 2);

    // Another page on top: the vetoing page cannot pop it in its own name.
    ASSERT_TRUE(router.navigate(u"TreeCareRoute"_qs));
    EXPECT_FALSE(router.popEntry(entry));
    EXPECT_EQ(router.topRouteName(), u"TreeCareRoute");
    // The vetoing page is covered now, and the page on top has no veto, so the pop below goes
    // through.
    EXPECT_FALSE(router.askTopToStay()) << "only the top route is asked";
    EXPECT_TRUE(router.pop());
    // The answer follows the flag at the time of asking: with the veto lifted nobody is asked, and
    // with it set again the page is.
    entry->setLeaveVetoed(false);
    EXPECT_FALSE(router.askTopToStay());
    entry->setLeaveVetoed(true);
    EXPECT_TRUE(router.askTopToStay());

    // Succeeds although the veto is still set: this is how the page leaves once its own question
    // is settled. The value passed here ends the push from the start of the test, just as a plain
    // pop would.
    EXPECT_TRUE(router.popEntry(entry, QVariant(u"left"_qs)));
    EXPECT_EQ(names(router), QStringList{u"HomeRoute"_qs});
    const auto result = hortana::test::awaitTask(std::move(pending));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QVariant(u"left"_qs));
}
