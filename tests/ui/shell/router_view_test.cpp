// The window's page stack follows the router: every route opens (its page or
// a placeholder naming it), pushes give back the popped result, the guard
// sends a user without a session to sign-in, and a second start of the app
// hands its link to this one.
#include "support/ui_harness.h"

#include "support/second_start.h"
#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "app/theme/app_theme.h"

#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <memory>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

using hortana::app::AppRouter;
using hortana::app::AppStartup;
using hortana::app::AuthGuard;
using hortana::app::PageRouteInfo;
using hortana::app::RouteTable;
using hortana::test::UiHarness;
namespace routes = hortana::app::routes;

namespace {

class RouterViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options.dataDir = dir.path();
        options.locale = u"en"_qs;
        startup = std::make_unique<AppStartup>(options);
        ASSERT_TRUE(QCoro::waitFor(startup->start()));
        ASSERT_TRUE(ui.loadApp()) << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.waitForItem(u"routerStack"_qs));
    }

    void signIn() { router().setGuard(AuthGuard([] { return true; })); }
    AppRouter &router() { return startup->router(); }
    [[nodiscard]] QQuickItem *currentPage() const
    {
        QQuickItem *stack = ui.item(u"routerStack"_qs);
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    // Waits until the page on top is `routeName`'s.
    bool showsRoute(const QString &routeName)
    {
        return UiHarness::waitFor([&] {
            QQuickItem *page = currentPage();
            return page && page->property("routeName").toString() == routeName;
        });
    }
    // Waits until the stack has ended its transition: a moving stack takes no clicks.
    bool stackSettled()
    {
        return UiHarness::waitFor([&] { return !ui.item(u"routerStack"_qs)->property("busy").toBool(); });
    }
    // Waits until the page on top is the one named `objectName`.
    bool showsPage(const QString &objectName)
    {
        return UiHarness::waitFor([&] {
            QQuickItem *page = currentPage();
            return page && page->objectName() == objectName;
        });
    }
    [[nodiscard]] QString placeholderText(const QString &objectName) const
    {
        QQuickItem *page = currentPage();
        for (QQuickItem *item : page ? page->findChildren<QQuickItem *>() : QList<QQuickItem *>()) {
            if (item->objectName() == objectName)
                return item->property("text").toString();
        }
        return {};
    }

    QTemporaryDir dir;
    AppStartup::Options options;
    std::unique_ptr<AppStartup> startup;
    UiHarness ui;
};

// A value of the argument's type for a route opened in a test.
QVariant sample(const hortana::app::RouteArg &arg)
{
    using T = hortana::app::RouteArgType;
    switch (arg.type) {
    case T::integer: return QVariant(qlonglong(42));
    case T::text: return QVariant(u"sample"_qs);
    case T::boolean: return QVariant(true);
    case T::dateTime: return QVariant(QDateTime::currentDateTime());
    case T::list: return QVariant(QVariantList{u"a"_qs, u"b"_qs});
    case T::choice: return QVariant(arg.choices.first());
    case T::object: return QVariant(QVariantMap{{u"id"_qs, 7}});
    }
    return {};
}

} // namespace

TEST_F(RouterViewTest, TheFirstRouteIsTheSplashPageAndWithoutASessionGuardedRoutesLandOnSignIn)
{
    // Without a cloud there is no session: the splash page moves on to sign-in by itself.
    ASSERT_TRUE(showsRoute(u"SignInRoute"_qs)) << router().topRouteName().toStdString();
    EXPECT_EQ(router().depth(), 1) << "the splash page replaced itself";
    EXPECT_EQ(currentPage()->objectName(), u"signInPage");
    EXPECT_EQ(router().navigatorKey(), ui.object(u"rootOverlay"_qs)) << "the root overlay stands above every route";

    for (const char *path : {"/gp/42", "/home", "/garden/3", "/messages"}) {
        router().replaceAll({PageRouteInfo{u"ResetPasswordFallbackRoute"_qs, {}}});
        ASSERT_TRUE(showsRoute(u"ResetPasswordFallbackRoute"_qs));
        EXPECT_TRUE(router().navigatePath(QString::fromLatin1(path)));
        EXPECT_TRUE(showsRoute(u"SignInRoute"_qs)) << path;
        EXPECT_EQ(currentPage()->objectName(), u"signInPage") << path;
    }
    EXPECT_FALSE(ui.screenshot(u"router_sign_in_guard"_qs).isEmpty());
}

TEST_F(RouterViewTest, APlainPageIsPushedOutsideTheTableAndGoesBackLikeARoute)
{
    signIn();
    router().replaceAll({routes::home()});
    ASSERT_TRUE(showsRoute(u"HomeRoute"_qs));
    EXPECT_FALSE(router().pushPage(u"file-that-is-no-page"_qs)) << "only a QML address of the app";
    EXPECT_TRUE(router().pushPage(u"qrc:/qt/qml/Hortana/Accounts/OnboardingVerificationPage.qml"_qs,
                                  {{u"email"_qs, u"a@b.de"_qs}, {u"password"_qs, u"secret"_qs}}));
    ASSERT_TRUE(showsPage(u"onboardingVerificationPage"_qs));
    EXPECT_EQ(router().topRouteName(), u"OnboardingVerificationPage");
    EXPECT_EQ(currentPage()->property("email").toString(), u"a@b.de");
    EXPECT_EQ(router().depth(), 2);
    EXPECT_TRUE(router().replaceWithPage(u"qrc:/qt/qml/Hortana/Accounts/SignInPage.qml"_qs));
    ASSERT_TRUE(showsPage(u"signInPage"_qs));
    EXPECT_EQ(router().topRouteName(), u"SignInPage");
    EXPECT_EQ(router().depth(), 2);
    EXPECT_TRUE(router().popPage());
    EXPECT_TRUE(showsRoute(u"HomeRoute"_qs));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(RouterViewTest, EveryRouteOpensWithSampleArguments)
{
    signIn();
    int opened = 0;
    for (const auto &def : RouteTable::all()) {
        router().replaceAll({routes::home()});
        ASSERT_TRUE(showsRoute(u"HomeRoute"_qs));
        PageRouteInfo route{def.name, {}};
        for (const auto &arg : def.args)
            route.args.insert(arg.name, sample(arg));
        // A path carries only its own segments: routes with other required arguments open by name.
        const bool pathCarriesAll = std::all_of(def.args.begin(), def.args.end(), [&](const auto &arg) {
            return !arg.required || def.path.split(u'/').contains(u':' + arg.name);
        });
        const QString path = pathCarriesAll ? RouteTable::pathOf(route) : QString();
        if (!path.isEmpty()) {
            const auto matched = RouteTable::match(path);
            ASSERT_TRUE(matched) << path.toStdString();
            EXPECT_EQ(matched->name, def.name) << path.toStdString();
            EXPECT_TRUE(router().navigatePath(path)) << router().lastError().toStdString();
        } else {
            EXPECT_TRUE(router().navigate(route.name, route.args)) << router().lastError().toStdString();
        }
        ASSERT_TRUE(showsRoute(def.name)) << def.name.toStdString();
        if (def.page.isEmpty()) {
            EXPECT_EQ(placeholderText(u"placeholderRouteName"_qs), def.name);
        }
        ++opened;
    }
    EXPECT_EQ(opened, 74);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(RouterViewTest, PushByPathShowsTheIdAndGivesBackThePoppedResult)
{
    signIn();
    router().replaceAll({routes::home()});
    auto pending = router().pushPath(u"/publicgarden/42"_qs);
    ASSERT_TRUE(showsRoute(u"PublicGardenRoute"_qs));
    EXPECT_EQ(currentPage()->property("routeArgs").toMap().value(u"gardenId"_qs).toLongLong(), 42);
    EXPECT_EQ(currentPage()->property("routePath").toString(), u"/publicgarden/42");
    EXPECT_FALSE(ui.screenshot(u"router_public_garden_42"_qs).isEmpty());
    EXPECT_TRUE(router().popPage(QVariant(u"edited"_qs)));
    ASSERT_TRUE(showsRoute(u"HomeRoute"_qs));
    const auto result = hortana::test::awaitTask(std::move(pending));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, QVariant(u"edited"_qs));

    // The page's own back button pops without a result.
    auto viaBack = router().push(routes::publicGarden(5));
    ASSERT_TRUE(showsRoute(u"PublicGardenRoute"_qs));
    // Without a cloud the garden is not found; its bar keeps the way back.
    QQuickItem *back = nullptr;
    for (QQuickItem *item : currentPage()->findChildren<QQuickItem *>()) {
        if (item->objectName() == u"publicGardenBack")
            back = item;
    }
    // The stack ignores input while its push transition runs.
    QQuickItem *stack = ui.item(u"routerStack"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return back && back->isVisible() && !stack->property("busy").toBool(); }));
    ASSERT_TRUE(ui.click(back));
    // Checked before awaiting, so a click that went nowhere fails instead of waiting forever.
    ASSERT_TRUE(showsRoute(u"HomeRoute"_qs));
    EXPECT_FALSE(hortana::test::awaitTask(std::move(viaBack)).has_value());
}

TEST_F(RouterViewTest, ARestartedUiShowsTheRoutesTheRouterKept)
{
    signIn();
    router().replaceAll({routes::home(), routes::gardenPlantDetail(8)});
    ASSERT_TRUE(showsRoute(u"GardenPlantDetailRoute"_qs));
    QObject *root = ui.engine().singletonInstance<QObject *>(qmlTypeId("Hortana.Shell", 1, 0, "AppRoot"));
    ASSERT_NE(root, nullptr);
    QPointer<QQuickItem> before = currentPage();
    QMetaObject::invokeMethod(root, "restart");
    ASSERT_TRUE(UiHarness::waitFor([&] { return before.isNull() && currentPage(); })) << "a new page tree";
    ASSERT_TRUE(showsRoute(u"GardenPlantDetailRoute"_qs));
    QQuickItem *stack = ui.item(u"routerStack"_qs);
    EXPECT_EQ(stack->property("depth").toInt(), 2);
}

TEST_F(RouterViewTest, ThemesAndSizeClassesAtTheBreakpoints)
{
    signIn();
    router().replaceAll({routes::home(), routes::gardenPlantDetail(12)});
    ASSERT_TRUE(showsRoute(u"GardenPlantDetailRoute"_qs));
    auto &theme = hortana::app::AppTheme::instance();
    struct Case
    {
        int width;
        int formFactor;
    };
    for (bool dark : {false, true}) {
        theme.setForcedDark(dark);
        for (const Case c : {Case{599, 0}, Case{600, 1}, Case{1240, 2}}) {
            ui.window()->resize(c.width, 800);
            // The window's QML width follows the resize once the window system confirms it.
            EXPECT_TRUE(UiHarness::waitFor([&] { return ui.window()->property("formFactor").toInt() == c.formFactor; }))
                << c.width << " gave " << ui.window()->property("formFactor").toInt();
            EXPECT_FALSE(ui.screenshot(u"theme_%1_%2"_qs.arg(dark ? u"dark"_qs : u"light"_qs).arg(c.width)).isEmpty());
        }
        const QColor accent = dark ? QColor(0xFFE3C76E) : QColor(0xFF163A1D);
        EXPECT_EQ(theme.strongAccent(), accent);
        EXPECT_EQ(ui.window()->property("color").value<QColor>().lightness() < 128, dark) << "the window follows the theme";
    }
    theme.setForcedDark(std::nullopt);
}

TEST_F(RouterViewTest, ASecondStartHandsItsLinkToTheRunningWindowAndEnds)
{
    signIn();
    router().replaceAll({routes::home()});
    ASSERT_TRUE(showsRoute(u"HomeRoute"_qs));
    ASSERT_TRUE(hortana::test::secondStartHandsOver(startup->links(), u"hortana://gp/12"_qs));
    ASSERT_TRUE(showsRoute(u"GardenPlantDetailRoute"_qs));
    EXPECT_EQ(currentPage()->property("routeArgs").toMap().value(u"gardenPlantId"_qs).toLongLong(), 12);
    EXPECT_FALSE(ui.screenshot(u"deep_link_from_second_start"_qs).isEmpty());
}

namespace {

// The popup named `name` under `root` (a page's item or the root overlay) that is open.
QObject *openPopupIn(QObject *root, const QString &name)
{
    for (QObject *popup : root->findChildren<QObject *>(name)) {
        if (popup->inherits("QQuickPopup") && popup->property("opened").toBool())
            return popup;
    }
    return nullptr;
}

} // namespace

// A deep link or a sign-out closes what a page left open over it: a sheet
// declared on the page, a dialog the sheet opened and a popup on the window's overlay.
TEST_F(RouterViewTest, ClosingTheDialogsClosesTheSheetsAndDialogsOfEveryPage)
{
    signIn();
    router().replaceAll({routes::home()});
    ASSERT_TRUE(showsRoute(u"HomeRoute"_qs));
    ASSERT_TRUE(stackSettled());
    QQmlComponent component(&ui.engine());
    component.setData(R"(
import QtQuick
import Hortana.Core
import Hortana.Social
CommentItem {
    width: 480
    comment: ({id: 5, authorId: "someone-else", authorName: "Kim", text: "Mulch in autumn"})
    authorProfile: ({nickname: "Kim"})
})", QUrl(u"qrc:/test/CommentScene.qml"_qs));
    // In the page's content, as a page's own list shows it: below the page's header, which takes the clicks on it.
    auto *content = currentPage()->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    std::unique_ptr<QObject> comment(component.createWithInitialProperties({{u"parent"_qs, QVariant::fromValue(content)}}));
    ASSERT_NE(comment, nullptr) << component.errorString().toStdString();

    ASSERT_TRUE(ui.click(u"commentMenuButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return openPopupIn(comment.get(), u"contentActionSheet"_qs) != nullptr; }));
    router().closeDialogs();
    EXPECT_TRUE(UiHarness::waitFor([&] { return openPopupIn(comment.get(), u"contentActionSheet"_qs) == nullptr; }))
        << "the sheet is closed";

    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(u"commentMenuButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return openPopupIn(comment.get(), u"contentActionSheet"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(u"actionReport"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return openPopupIn(router().navigatorKey(), u"reportDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"router_dialog_before_close"_qs);
    router().closeDialogs();
    EXPECT_TRUE(UiHarness::waitFor([&] { return openPopupIn(router().navigatorKey(), u"reportDialog"_qs) == nullptr; }))
        << "the dialog the sheet opened is closed";
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"router_dialog_after_close"_qs);

    // A popup a page declared on the window's own overlay (a full-screen photo) is closed too.
    QQmlComponent photoComponent(&ui.engine());
    photoComponent.setData("import Hortana.Core\nFullScreenImageView { imageUrl: \"assets/images/fruit.png\" }",
                           QUrl(u"qrc:/test/PhotoScene.qml"_qs));
    std::unique_ptr<QObject> photo(photoComponent.createWithInitialProperties({{u"parent"_qs, QVariant::fromValue(content)}}));
    ASSERT_NE(photo, nullptr) << photoComponent.errorString().toStdString();
    QMetaObject::invokeMethod(photo.get(), "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return photo->property("opened").toBool(); }));
    router().closeDialogs();
    EXPECT_TRUE(UiHarness::waitFor([&] { return !photo->property("visible").toBool(); })) << "the photo is closed";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// A tap in a modal dialog is the dialog's alone: the tap handler of the page beneath it, which
// Qt Quick hands every press, taken or not, gets nothing of it; with the dialog closed the same
// tap reaches the page again.
TEST_F(RouterViewTest, ATapInAModalDialogReachesNoTapHandlerOfThePageBeneath)
{
    signIn();
    router().replaceAll({routes::home()});
    ASSERT_TRUE(showsRoute(u"HomeRoute"_qs));
    ASSERT_TRUE(stackSettled());
    QQmlComponent component(&ui.engine());
    component.setData(R"(
import QtQuick
import QtQuick.Controls
Item {
    id: scene
    anchors.fill: parent
    z: 1000
    property int pageTaps: 0
    property int dialogTaps: 0
    readonly property alias dialog: dialog
    TapHandler { onTapped: scene.pageTaps++ }
    Dialog {
        id: dialog
        modal: true
        anchors.centerIn: parent
        width: 200
        height: 200
        contentItem: Item { TapHandler { onTapped: scene.dialogTaps++ } }
    }
}
)", QUrl(u"qrc:/test/TapUnderDialogScene.qml"_qs));
    auto *content = currentPage()->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    std::unique_ptr<QObject> scene(component.createWithInitialProperties({{u"parent"_qs, QVariant::fromValue(content)}}));
    ASSERT_NE(scene, nullptr) << component.errorString().toStdString();
    auto *dialog = scene->property("dialog").value<QObject *>();
    ASSERT_NE(dialog, nullptr);
    const QPoint middle(ui.window()->width() / 2, ui.window()->height() / 2);

    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(scene->property("dialogTaps").toInt(), 1);
    EXPECT_EQ(scene->property("pageTaps").toInt(), 0) << "the page beneath the dialog took its tap";

    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(scene->property("pageTaps").toInt(), 1) << "the page takes its taps again";
    EXPECT_EQ(scene->property("dialogTaps").toInt(), 1);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
