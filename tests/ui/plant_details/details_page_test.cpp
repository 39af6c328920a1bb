// The plant details page in real scenes: the discovery reward on a fake clock, the card
// photo's credit, the toolbar, the tabs, the sheets, the pager and the plant link page.
#include "../plant_cards/plant_cards_fixture.h"
#include "app/platform/url_opener.h"
#include "app/router/app_router.h"
#include "app/router/auth_guard.h"
#include "domain/core/db_failure.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/plant_cards/card_designs.h"
#include "presentation/plant_details/details_page_state.h"
#include "presentation/plant_details/plant_details_actions.h"
#include "presentation/plant_details/plant_favorites.h"
#include "presentation/plant_details/plant_links.h"
#include "presentation/plant_details/plant_slug_resolver.h"
#include "presentation/plant_details/share_service.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QClipboard>
#include <QPointer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation;
using hortana::test::UiHarness;
namespace pc = hortana::test::plantcards;
namespace statsui = hortana::test::statsui;

namespace {

// Runs the details page, its pager and the plant link page in a real window, with the app's
// services replaced by hooks that write into the fixture's lists. SetUp installs the hooks,
// openDetails() or ui.loadPage() loads a page, and the tests then click, move the fake clock and
// compare the lists with what they expect. The hooks are global and point into the fixture, so
// TearDown must take them out again. Whatever a page reads while it opens, such as the photo
// credit or the role, has to be set before it is loaded.
domain::PlantCreditPtr creditOf(bool attribution, const QString &source = {})
{
    return std::make_shared<const domain::PlantPhotoCredit>(7, u"image_card"_qs, u"apple.jpg"_qs, u"CC-BY-SA-4.0"_qs,
                                                           std::nullopt, source, u"wikimedia"_qs, attribution);
}

class DetailsPageTest : public ::testing::Test
{
protected:
    // Everything is installed before a page exists, so a page finds the fakes from its first
    // moment on.
    void SetUp() override
    {
        NavigationDestinations::useRouter(&router);
        // A home route at the bottom of the stack.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
        CardDesigns::instance().install(cubit);
        // The first three hooks list, add and remove favourites in the fixture's list.
        PlantFavorites::instance().setHooks({[this] { return favorites; },
                                             [this](const domain::Plant &p) { favorites.append(p.plantId()); },
                                             [this](const domain::Plant &p) { favorites.removeAll(p.plantId()); },
                                             {}});
        // In order: the clock, the loader of a photo's credit, the maker of its signed address,
        // and the recorder of activities. The loader reads the credit member when it is called, so
        // a test can change it from one opening to the next.
        DetailsPageState::install(DetailsPageState::Hooks{
            scheduler,
            [this](qint64) -> QCoro::Task<domain::PlantCreditPtr> { co_return credit; },
            [](domain::PlantCreditPtr) -> QCoro::Task<QString> { co_return u"https://cloud.example/signed/apple.jpg?token=t"_qs; },
            [this](const QString &type, const QString &reference) { activities << type + u' ' + reference; }});
        // An event is kept as its name and one detail: the design if there is one, otherwise the
        // plant's name, as in "change-design Mandala".
        PlantDetailsActions::setTracker([this](const QString &event, const QVariantMap &meta) {
            events << event + u' ' + meta.value(u"design"_qs, meta.value(u"plant_name"_qs)).toString();
        });
        // An empty role, so that a test starts without administrator rights unless it sets them.
        PlantDetailsActions::setRole(QString());
        PlantLinks::setBases(PlantLinks::Bases{u"https://shop.example"_qs, u"https://app.example"_qs,
                                               u"https://de.wikipedia.org"_qs});
        // Notes the address and reports success without opening a browser.
        app::UrlOpener::setLauncher([this](const QUrl &url) {
            events << u"open "_qs + url.toString(QUrl::FullyEncoded);
            return true;
        });
        // The subject comes before the text in the list, the other way round from the arguments.
        ShareService::setSharer([this](const QString &text, const QString &subject) {
            shared << subject << text;
            return true;
        });
    }
    // The slug resolver is cleared here as well, although just one test installs it.
    void TearDown() override
    {
        NavigationDestinations::useRouter(nullptr);
        CardDesigns::instance().install(nullptr);
        PlantFavorites::instance().setHooks({});
        DetailsPageState::install(std::nullopt);
        PlantDetailsActions::setTracker({});
        PlantDetailsActions::setRole(std::nullopt);
        PlantDetailsActions::setRole(std::nullopt);
        PlantLinks::setBases(std::nullopt);
        app::UrlOpener::setLauncher({});
        ShareService::setSharer({});
        PlantSlugResolver::install({});
    }
    QObject *page() const { return ui.window()->property("page").value<QObject *>(); }
    // Opens the page with the arguments a route would give it. A failed load is reported here
    // together with the QML errors and also returned, so the caller's ASSERT_TRUE stops the test.
    bool openDetails(const QVariantMap &plant, QSize size = {420, 860}, bool comments = false)
    {
        const bool loaded = ui.loadPage(u"Hortana.PlantDetails"_qs, u"DetailsPage"_qs,
                                        {{u"routeArgs"_qs, QVariantMap{{u"plant"_qs, plant}, {u"scrollToComments"_qs, comments}}}},
                                        size);
        if (!loaded)
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        // The page shown before is gone, with its timer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Lets the new page handle the events queued while it was loading, before the test looks
        // at it.
        QCoreApplication::processEvents();
        return loaded;
    }

    // The guard says yes to every question, so no route is turned away for want of a login.
    app::AppRouter router{app::AuthGuard([] { return true; })};
    std::shared_ptr<application::ResultCubit> cubit = std::make_shared<application::ResultCubit>();
    std::shared_ptr<test::FakeScheduler> scheduler = std::make_shared<test::FakeScheduler>();
    domain::PlantCreditPtr credit;
    QList<qint64> favorites;
    QStringList activities, events, shared;
    // Declared last and therefore destroyed first: the window and its page go while the router,
    // the cubit and the scheduler still exist.
    UiHarness ui;
};

// Plant 7, Malus domestica, with a cultivation text. `set` runs last, so a test can override any
// of these values.
QVariantMap apple(const std::function<void(domain::PlantArgs &)> &set = {})
{
    return pc::plantMap([&](domain::PlantArgs &a) {
        a.growtype = u"B"_qs;
        a.category = u"B"_qs;
        a.cultivation_text = u"Full sun, deep soil."_qs;
        if (set)
            set(a);
    });
}

} // namespace

TEST_F(DetailsPageTest, AStayOfThreeSecondsIsOneDiscovery)
{
    ASSERT_TRUE(openDetails(apple()));
    // 100 ms short of the three seconds.
    scheduler->advance(2900);
    // Leaving early cancels the reward; coming back starts a new stay.
    page()->setProperty("shown", false);
    // Far longer than the stay needed, but the page is not shown.
    scheduler->advance(5000);
    EXPECT_TRUE(activities.isEmpty());
    page()->setProperty("shown", true);
    // Stays do not add up: with the 2900 ms from before, the page has now been shown for 5899 ms
    // and there is still no reward. The next millisecond completes this stay.
    scheduler->advance(2999);
    EXPECT_TRUE(activities.isEmpty());
    scheduler->advance(1);
    EXPECT_EQ(activities, QStringList{u"plant_discovered 7"_qs});
    scheduler->advance(60000);
    EXPECT_EQ(activities.size(), 1) << "once per opening";
    EXPECT_FALSE(ui.item(u"detailsTabs"_qs)->property("nearTop").toBool()) << "the toggles first point down";
    ui.screenshot(u"details_portrait"_qs);
}

TEST_F(DetailsPageTest, TheCardPhotosCreditMayGiveThePlantItsPhoto)
{
    struct Case
    {
        const char *name;
        // Whether the plant brings a card picture of its own; then the credit's photo must not
        // replace it.
        bool hasImages;
        // Decides about the label alone: the third case has no label, yet the plant still gets the
        // photo.
        bool attribution;
        bool labelShown;
        const char *cardUrl;
    };
    const Case cases[] = {
        {"no images, credited", false, true, true, "https://cloud.example/signed/apple.jpg?token=t"},
        {"own images are kept", true, true, true, "https://own.example/apple.jpg"},
        {"no attribution: no label", false, false, false, "https://cloud.example/signed/apple.jpg?token=t"},
    };
    for (const Case &c : cases) {
        // Before the page opens, because the credit is asked for during opening.
        credit = creditOf(c.attribution, u"https://commons.example/File:Apple.jpg"_qs);
        ASSERT_TRUE(openDetails(apple([&](domain::PlantArgs &a) {
            if (c.hasImages)
                a.image_card_url = {u"https://own.example/apple.jpg"_qs};
        })));
        QObject *state = ui.object(u"detailsPageState"_qs);
        // The credit and the signed address arrive through coroutines. For a plant without
        // pictures, its map differs from apple() once the photo has been put in.
        ASSERT_TRUE(UiHarness::waitFor([&] { return state->property("currentPlant").toMap() != apple(); }) || c.hasImages);
        UiHarness::waitFor([&] { return !state->property("currentPlant").toMap().value(u"image_card_url"_qs).toList().isEmpty(); });
        const QVariantList cards = state->property("currentPlant").toMap().value(u"image_card_url"_qs).toList();
        // Exactly one picture: the photo fills an empty list and is not added to a plant's own.
        ASSERT_EQ(cards.size(), 1) << c.name;
        EXPECT_EQ(cards.first().toString(), QString::fromUtf8(c.cardUrl)) << c.name;
        EXPECT_EQ(ui.item(u"detailsCredit"_qs)->isVisible(), c.labelShown) << c.name;
    }
    ui.screenshot(u"details_with_credit"_qs);
}

TEST_F(DetailsPageTest, TheToolbarCyclesDesignsOpensTheShopAndShowsLabelsOnlyWhenRoomy)
{
    ASSERT_TRUE(openDetails(apple()));
    struct Case
    {
        application::Design from, to;
    };
    // From HortaplayTCG the button leads to Hortanacard and from there to Mandala. PhotoBlossomF,
    // which the gallery button sets, also leads to Mandala.
    for (const Case c : {Case{application::Design::HortaplayTCG, application::Design::Hortanacard},
                         Case{application::Design::Hortanacard, application::Design::Mandala},
                         Case{application::Design::PhotoBlossomF, application::Design::Mandala}}) {
        // Set directly on the cubit, so that every case starts from its own design whatever the
        // last click did.
        cubit->changeActiveDesign(c.from);
        ASSERT_TRUE(ui.click(u"toolbarButton_design"_qs));
        EXPECT_EQ(cubit->state().activeDesign, c.to);
    }
    EXPECT_EQ(events.last(), u"change-design Mandala"_qs);

    // Drops the design changes, so the next comparison can ask for the exact list.
    events.clear();
    ASSERT_TRUE(ui.click(u"toolbarButton_shop"_qs));
    // The click is tracked first and the shop opened second. The space in the name becomes %20
    // because the launcher hook writes the address fully encoded.
    EXPECT_EQ(events, (QStringList{u"open-plantshop-link Malus domestica"_qs,
                                   u"open https://shop.example/search/?queryInput=Malus%20domestica"_qs}));

    ASSERT_TRUE(ui.click(u"toolbarButton_gallery"_qs));
    EXPECT_EQ(cubit->state().activeDesign, application::Design::PhotoBlossomF);
    ASSERT_TRUE(ui.click(u"toolbarButton_favorite"_qs));
    // Put there by the add hook; 7 is the apple's id.
    EXPECT_EQ(favorites, QList<qint64>{7});

    struct Size
    {
        QSize window;
        bool labels;
    };
    // Two windows on either side of the limit: at a width of 900 the labels need a height of 480.
    // The third is higher than that but narrow, and shows none, so height alone does not decide.
    for (const Size s : {Size{{900, 479}, false}, Size{{900, 480}, true}, Size{{420, 860}, false}}) {
        ASSERT_TRUE(openDetails(apple(), s.window));
        EXPECT_EQ(ui.item(u"toolbarLabel_design"_qs)->isVisible(), s.labels) << s.window.height();
        if (s.window.height() == 480)
            ui.screenshot(u"details_landscape"_qs);
    }
}

TEST_F(DetailsPageTest, TheTabsOpenOnTheCommentsWhenAskedAndLeaveOutMissingTexts)
{
    // The two ways a text can be absent, null and empty, must look the same on the page. The last
    // argument asks for the comments.
    ASSERT_TRUE(openDetails(apple([](domain::PlantArgs &a) {
        a.cultivation_text = std::nullopt;
        a.propagation_text = u""_qs;
    }), {420, 860}, true));
    QQuickItem *tabs = ui.item(u"detailsTabs"_qs);
    // Tabs count from 0: 1 is the description, 2 the care notes, 3 the comments.
    EXPECT_TRUE(UiHarness::waitFor([&] { return tabs->property("currentTab").toInt() == 3; }));
    QQuickItem *scroll = ui.item(u"detailsScroll"_qs);
    // The page scrolls to the comments in an animation, so both are asked for: it has left the top
    // and it has come to rest.
    EXPECT_TRUE(UiHarness::waitFor([&] { return scroll->property("contentY").toDouble() > 0 && !scroll->property("moving").toBool(); }, 3000));
    EXPECT_TRUE(UiHarness::waitFor([&] { return tabs->property("nearTop").toBool(); }, 3000)) << "the toggles point up";

    // Portrait: the card area is min(height - 35, 1.25 × width).
    const double w = tabs->width();
    const double h = tabs->height();
    // Tabs of 420 × 860 give min(825, 525) = 525. The test measures the tabs rather than the
    // window, so the rule holds whatever room they get.
    EXPECT_NEAR(ui.item(u"detailsCardArea"_qs)->height(), std::min(h - 35, 1.25 * w), 1e-6);

    QQuickItem *care = ui.item(u"careTab"_qs);
    ASSERT_NE(care, nullptr);
    QQuickItem *cultivation = UiHarness::visualChild(care, u"cultivationCard"_qs);
    QQuickItem *propagation = UiHarness::visualChild(care, u"propagationCard"_qs);
    // Neither a missing nor an empty text makes a card; the tab says there are no notes.
    EXPECT_FALSE(cultivation->property("known").toBool());
    EXPECT_FALSE(propagation->property("known").toBool());
    QQuickItem *none = UiHarness::visualChild(care, u"careEmpty"_qs);
    ASSERT_NE(none, nullptr);
    // isVisible() is false while any parent is hidden, so the care tab has to be the current one
    // before its note can count as visible. The index belongs to the bar inside the box, its first
    // child.
    ui.item(u"detailsTabBar"_qs)->childItems().first()->setProperty("currentIndex", 2);
    EXPECT_TRUE(UiHarness::waitFor([&] { return none->isVisible(); }));
    EXPECT_EQ(none->property("text").toString(), u"No care notes for this plant yet"_qs);
    ui.screenshot(u"details_comments_tab"_qs);
}

TEST_F(DetailsPageTest, TheDescriptionTabShowsTheGeneratedTextAndTheRegionMap)
{
    // A portrait window and a wide one.
    for (const QSize size : {QSize(420, 860), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(openDetails(apple([](domain::PlantArgs &a) { a.region = u"SEURAF"_qs; }), size));
        QQuickItem *tabs = ui.item(u"detailsTabs"_qs);
        ASSERT_NE(tabs, nullptr);
        QQuickItem *scroll = ui.item(u"detailsScroll"_qs);
        QMetaObject::invokeMethod(tabs, "scrollToTabBar");
        // Lets the scrolling end before the tab changes. The result is not checked here, since the
        // scroll position is not what this test is about.
        UiHarness::waitFor([&] { return !scroll->property("moving").toBool() && scroll->property("contentY").toDouble() > 0; }, 3000);
        // The tab bar inside its box.
        ui.item(u"detailsTabBar"_qs)->childItems().first()->setProperty("currentIndex", 1);
        ASSERT_TRUE(UiHarness::waitFor([&] { return tabs->property("currentTab").toInt() == 1; }));
        QQuickItem *description = ui.item(u"descriptionCard"_qs);
        ASSERT_NE(description, nullptr);
        const QString text = UiHarness::visualChild(description, u"infoCardText"_qs)->property("text").toString();
        // A line starting with a dash shows that the text was built as a list.
        EXPECT_TRUE(text.contains(u"\n- "_qs)) << text.toStdString();
        EXPECT_EQ(ui.item(u"regionLabel"_qs)->property("text").toString(), u"Southern Europe and North Africa"_qs);
        // One region code stands for two continents here, and the label and the map must agree on
        // them.
        EXPECT_EQ(ui.item(u"worldMapPainter"_qs)->property("continents").toStringList(), (QStringList{u"eur"_qs, u"afr"_qs}));
        ui.screenshot(u"details_description_tab_%1"_qs.arg(size.width()));
        // Checked inside the loop, so the trace names the width at which an error came up.
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(DetailsPageTest, AnAdministratorsSheetHoldsThePlantEditorsEntriesAndOnlyTheirs)
{
    for (const char *role : {"admin", "Admin"}) {
        SCOPED_TRACE(role);
        // Set before the page and its sheet are made.
        PlantDetailsActions::setRole(QString::fromLatin1(role));
        ASSERT_TRUE(openDetails(apple()));
        ASSERT_TRUE(ui.click(u"detailsMoreButton"_qs));
        ui.settlePopups();
        ASSERT_NE(ui.openPopup(u"detailsPageBottomSheet"_qs), nullptr);
        QQuickItem *admin = statsui::findItem(ui, u"sheetAdminEntries"_qs);
        ASSERT_NE(admin, nullptr);
        // The capital letter is the point of the second round: "Admin" must be treated like any
        // other user.
        const bool exact = QByteArray(role) == "admin";
        // Both must hold for an administrator: the entries are switched on and there is something
        // in them.
        EXPECT_EQ(admin->property("filled").toBool() && admin->property("active").toBool(), exact);
        QQuickItem *edit = statsui::findItem(ui, u"sheetAdminEdit"_qs);
        // For others the entry may be absent or merely hidden; both count as not offered.
        EXPECT_EQ(edit != nullptr && edit->isVisible(), exact) << "the role must be exactly \"admin\"";
        if (exact)
            ui.screenshot(u"details_sheet_admin"_qs);
    }
}

TEST_F(DetailsPageTest, TheSheetChangesTheDesignInPlaceAndTheShareSheetSharesTheLink)
{
    ASSERT_TRUE(openDetails(apple()));
    ASSERT_TRUE(ui.click(u"detailsMoreButton"_qs));
    ui.settlePopups();
    QObject *sheet = ui.openPopup(u"detailsPageBottomSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    QQuickItem *admin = statsui::findItem(ui, u"sheetAdminEntries"_qs);
    ASSERT_NE(admin, nullptr);
    EXPECT_FALSE(admin->property("active").toBool()) << "no role: no admin entries";
    QObject *choice = statsui::findItem(ui, u"sheetDesignChoice"_qs);
    ASSERT_NE(choice, nullptr);
    // Emits the signal the choice sends when a design is picked. 6 is Mandala's number.
    QMetaObject::invokeMethod(choice, "activated", Q_ARG(int, 6));
    EXPECT_EQ(cubit->state().activeDesign, application::Design::Mandala);
    EXPECT_TRUE(sheet->property("opened").toBool()) << "the sheet stays open";
    ui.screenshot(u"details_sheet"_qs);

    // Opens a second popup from within the first, so the popups have to settle again before it is
    // looked up.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"sheetShare"_qs)));
    ui.settlePopups();
    QObject *share = ui.openPopup(u"plantShareSheet"_qs);
    ASSERT_NE(share, nullptr);
    // The link's last part is the Latin name in lower case with an underscore for the space.
    EXPECT_EQ(share->property("url").toString(), u"https://app.example/plants/malus_domestica"_qs);
    ASSERT_NE(statsui::findItem(ui, u"shareQrCode"_qs), nullptr);
    // The smallest QR code has 21 modules on a side, so more than 20 means that a code was really
    // made.
    EXPECT_GT(statsui::findItem(ui, u"shareQrCode"_qs)->property("modules").toInt(), 20);
    ui.screenshot(u"details_share_sheet"_qs);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareShare"_qs)));
    EXPECT_EQ(shared, (QStringList{u"Apfel"_qs, u"Apfel (Malus domestica)\nhttps://app.example/plants/malus_domestica"_qs}));

    // Copying while the sheet closes fills the clipboard and shows nothing.
    QPointer<QObject> closing(share);
    // Emptied first, so the text found below can only have come from copyLink.
    QGuiApplication::clipboard()->clear();
    QMetaObject::invokeMethod(share, "close");
    // close() starts the closing but does not delete the sheet: for this moment it exists and is
    // no longer open, which is the state copyLink is tried in.
    ASSERT_FALSE(closing.isNull());
    EXPECT_FALSE(share->property("opened").toBool());
    QMetaObject::invokeMethod(share, "copyLink");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://app.example/plants/malus_domestica"_qs);
    // Lets the closing finish before the test goes on.
    ui.settlePopups();

    PlantDetailsActions::setRole(u"Admin"_qs);
    EXPECT_FALSE(PlantDetailsActions::isAdmin()) << "the role must be exactly admin";
    PlantDetailsActions::setRole(u"admin"_qs);
    EXPECT_TRUE(PlantDetailsActions::isAdmin());
}

TEST_F(DetailsPageTest, ThePagerMakesOnlyTheShownPageAndOpensOnlyItOnTheComments)
{
    // Ids run from 100 to 299, so the page at index 5 shows plant 105. The list is long enough
    // that making every page would stand out.
    QVariantList plants;
    for (int i = 0; i < 200; ++i)
        plants << presentation::plantToVariant(pc::plant({}, 100 + i, u"Plant %1"_qs.arg(i), u"Planta %1"_qs.arg(i)));
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDetails"_qs, u"DetailsPageWithPageView"_qs,
                            {{u"routeArgs"_qs, QVariantMap{{u"plants"_qs, plants}, {u"currentPlantIndex"_qs, 5},
                                                           {u"scrollToComments"_qs, true}}}},
                            {420, 860}))
        << ui.errors().join(u'\n').toStdString();
    // Gives the pager a turn to make its neighbouring pages before they are counted.
    QCoreApplication::processEvents();
    // The shown page and at most the neighbours touching its edges exist, not 200; only
    // the shown one counts as shown.
    EXPECT_LE(ui.items(u"detailsPage"_qs).size(), 3);
    int shownPages = 0;
    for (QQuickItem *p : ui.items(u"detailsPage"_qs))
        shownPages += p->property("shown").toBool() ? 1 : 0;
    EXPECT_EQ(shownPages, 1);
    QQuickItem *pager = ui.item(u"detailsPager"_qs);
    EXPECT_EQ(pager->property("currentIndex").toInt(), 5);
    // The tabs may not exist at the first polls, so they are checked for null before being asked.
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"detailsTabs"_qs) && ui.item(u"detailsTabs"_qs)->property("currentTab").toInt() == 3; }));
    // One full stay. A neighbour that took itself for shown would add its own id to the list.
    scheduler->advance(3000);
    EXPECT_EQ(activities, QStringList{u"plant_discovered 105"_qs}) << "only the shown page earns it";

    ui.key(Qt::Key_Right);
    EXPECT_TRUE(UiHarness::waitFor([&] { return pager->property("currentIndex").toInt() == 6; }));
    // The page is judged after the slide has ended.
    EXPECT_TRUE(UiHarness::waitFor([&] { return !pager->property("moving").toBool(); }));
    bool sixthOnComments = false;
    for (QQuickItem *p : ui.items(u"detailsPage"_qs)) {
        // Found by the plant's id (index 6 is 106), since the order of the items need not be the
        // order of the pages.
        if (p->property("plant").toMap().value(u"id"_qs).toInt() == 106)
            sixthOnComments = p->property("scrollToComments").toBool();
    }
    EXPECT_FALSE(sixthOnComments) << "a neighbour opens on its first tab";
    // Opened at the sixth plant, the pager made no page for the first one to drop at once
    // (whose callback, due after it was gone, failed).
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(DetailsPageTest, APlantLinkOpensItsDetailsOrSaysItIsUnknown)
{
    // Knows one slug and answers any other with a failure. The slug is taken by value because a
    // coroutine keeps its own copy of such a parameter, while a reference could outlive its
    // string.
    PlantSlugResolver::install([](QString slug) -> QCoro::Task<domain::Result<domain::Plant>> {
        if (slug == u"malus_domestica")
            co_return pc::plant();
        co_return std::unexpected(domain::DBFailure::unexpectedWithMessage(u"not found"_qs));
    });
    // A different design beforehand, so the HortaplayTCG found below must have been set by the
    // link page.
    cubit->changeActiveDesign(application::Design::Mandala);
    // The stack as a link leaves it: home with the link page on top.
    router.replaceAll({{u"HomeRoute"_qs, {}}, {u"PlantDeepLinkRoute"_qs, {{u"latinSlug"_qs, u"malus_domestica"_qs}}}});
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDetails"_qs, u"PlantDeepLinkPage"_qs,
                            {{u"routeArgs"_qs, QVariantMap{{u"latinSlug"_qs, u"malus_domestica"_qs}}}}, {420, 860}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"DetailsRoute"; }));
    // Home and details. Three routes would mean that the link page still lay between them.
    EXPECT_EQ(router.stack().size(), 2) << "back from the details skips the link page";
    EXPECT_EQ(cubit->state().activeDesign, application::Design::HortaplayTCG);
    ASSERT_TRUE(cubit->state().plant.has_value());
    EXPECT_EQ(cubit->state().plant->name_latin(), u"Malus domestica"_qs);

    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDetails"_qs, u"PlantDeepLinkPage"_qs,
                            {{u"routeArgs"_qs, QVariantMap{{u"latinSlug"_qs, u"malus_domesticus"_qs}}}}, {420, 860}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"deepLinkNotFound"_qs)->isVisible(); }));
    EXPECT_EQ(ui.item(u"deepLinkNotFoundTitle"_qs)->property("text").toString(), u"Plant not found"_qs);
    // Shown in a readable form, with a space for the underscore.
    EXPECT_EQ(ui.item(u"deepLinkSlug"_qs)->property("text").toString(), u"malus domesticus"_qs);
    ui.screenshot(u"details_plant_not_found"_qs);
    ASSERT_TRUE(ui.click(u"deepLinkGoHome"_qs));
    // The stack still held home and details from the first link; going home leaves one route.
    EXPECT_EQ(router.stack().size(), 1);
    EXPECT_EQ(router.topRouteName(), u"HomeRoute"_qs);
}
