// The grid and list result cards: their size unit, bars, tint and names, and what a tap,
// a long press and a right click do, in real scenes with the app's router.
#include "../plant_cards/plant_cards_fixture.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/router/app_router.h"
#include "app/router/auth_guard.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/plant_cards/card_designs.h"
#include "presentation/plant_cards/plant_view.h"
#include "presentation/plant_details/plant_details_routes.h"
#include "presentation/plant_details/plant_favorites.h"
#include "support/ui_harness.h"

#include <QColor>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation;
using hortana::test::UiHarness;
namespace pc = hortana::test::plantcards;

namespace {

// Wires a real router, a real cubit and an in-memory favourites list into the process-wide
// singletons the cards talk to. A test then judges a tap by its effects: the route stack, the
// cubit's state and the log.
class ResultCardsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Everything below goes into objects that outlive the test, so each installation here has
        // a matching reset in TearDown. Add one to both places.
        NavigationDestinations::useRouter(&router);
        // The stack starts with one known route, so a stack of two later means that exactly one
        // page was opened.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
        CardDesigns::instance().install(cubit);
        // The hooks read and change the fixture's own list, and the log records each change in
        // order. They capture this, so they must not stay installed after the fixture is gone.
        PlantFavorites::instance().setHooks(
            {[this] { return favorites; },
             [this](const domain::Plant &p) { favorites.append(p.plantId()); log << u"add %1"_qs.arg(p.plantId()); },
             [this](const domain::Plant &p) { favorites.removeAll(p.plantId()); log << u"remove %1"_qs.arg(p.plantId()); },
             {}});
    }
    void TearDown() override
    {
        // The singletons hold a pointer to the router and lambdas that capture this. Left in
        // place, they would let the next test's cards reach a destroyed fixture.
        NavigationDestinations::useRouter(nullptr);
        CardDesigns::instance().install(nullptr);
        PlantFavorites::instance().setHooks({});
    }
    // The loaded card itself, read from the window on each call, because every load may put
    // another object there.
    QObject *page() const { return ui.window()->property("page").value<QObject *>(); }
    bool load(const QString &type, const QVariantList &plants, QSize size, int index = 0)
    {
        // The type name picks the card, and the plants and index become its initial properties. On
        // failure the QML errors are added to the test output here, and the false return lets the
        // caller stop with ASSERT_TRUE.
        const bool loaded = ui.loadPage(u"Hortana.PlantDetails"_qs, type,
                                        {{u"plants"_qs, plants}, {u"index"_qs, index}}, size);
        if (!loaded)
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return loaded;
    }
    // Route names from the bottom of the stack to the top, so the page in front comes last.
    QStringList routeNames() const
    {
        QStringList names;
        for (const auto &route : router.stack())
            names << route.name;
        return names;
    }

    // The guard's check answers true each time, so the stacks the tests expect depend on the
    // cards' own navigation alone.
    app::AppRouter router{app::AuthGuard([] { return true; })};
    std::shared_ptr<application::ResultCubit> cubit = std::make_shared<application::ResultCubit>();
    QList<qint64> favorites;
    QStringList log;
    // Declared last and so destroyed first: the window and its cards go while the router, the
    // cubit and the lists they use still exist.
    UiHarness ui;
};

// One plant as the single-row list that the cards' plants property takes. Lists can be joined with
// + when a test needs more than one row.
QVariantList appleRow(const std::function<void(domain::PlantArgs &)> &set = {})
{
    return {pc::plantMap([&](domain::PlantArgs &a) {
        a.growtype = u"B"_qs;
        a.category = u"B"_qs;
        a.growrate = 3;
        a.shadowtolerance = 2;
        a.frostresistance_min = 4;
        a.frostresistance_max = 8;
        a.moisttolerance_min = 3;
        a.moisttolerance_max = 7;
        a.phvalue_min = 5.5;
        a.phvalue_max = 7.4;
        a.roottype = u"TH"_qs;
        a.soilfertility = 4;
        a.blossom_color = u"ROT"_qs;
        // The caller's changes run last, so they win over the defaults above. The test for an
        // empty function is needed because calling an empty std::function throws.
        if (set)
            set(a);
    })};
}

} // namespace

TEST_F(ResultCardsTest, TheSizeUnitFollowsTheShorterWindowSide)
{
    struct Case
    {
        QSize window;
        double unit;
        double growRate;
    };
    // The unit is the shorter window side, held to at most 430. 1600×1000 and 800×1000 both reach
    // the limit, while 390×800 gives 390. The grow rate picture is 0.13 of the unit wide: 0.13 ×
    // 430 = 55.9 and 0.13 × 360 = 46.8.
    for (const Case c : {Case{{1600, 1000}, 430, 55.9}, Case{{800, 1000}, 430, 55.9}, Case{{390, 800}, 390, 50.7},
                         Case{{360, 640}, 360, 46.8}}) {
        ASSERT_TRUE(load(u"PlantListCard"_qs, appleRow(), c.window));
        EXPECT_DOUBLE_EQ(page()->property("unit").toDouble(), c.unit) << c.window.width();
        EXPECT_NEAR(ui.item(u"listCardGrowRate"_qs)->width(), c.growRate, 1e-9) << c.window.width();
    }
}

// The list row's pictures attach their tooltips on the first hover: the window's one tooltip
// opens over the picture with its text, and lets go once the pointer leaves.
TEST_F(ResultCardsTest, TheListRowsPicturesShowTheirTooltipsOnHover)
{
    // The height is set because its tooltip is built from it: 2.5 becomes "2.5m". The other
    // expected texts follow appleRow's defaults, such as grow rate 3 for tGROWRATE3.
    ASSERT_TRUE(load(u"PlantListCard"_qs, appleRow([](domain::PlantArgs &a) { a.height = 2.5; }), {600, 400}));
    struct Case
    {
        QQuickItem *picture;
        QString text;
        int delay; // ms from the hover to the tooltip: a rated pictogram's shows at once
    };
    const Case cases[] = {
        {UiHarness::visualChild(ui.item(u"listCardLayer"_qs), u"ratingPictogram"_qs), app::translated(u"tLAYER_B"_qs), 0},
        {ui.item(u"listCardGrowRate"_qs), app::translated(u"tGROWRATE"_qs) + u": "_qs + app::translated(u"tGROWRATE3"_qs),
         400},
        {ui.item(u"listCardShadow"_qs),
         app::translated(u"tSHADOWTOLERANCE"_qs) + u": "_qs + app::translated(u"tSHADOWTOLERANCE2"_qs), 400},
        {ui.item(u"listCardHeight"_qs), app::translated(u"tHEIGHT"_qs) + u": 2.5m"_qs, 400},
    };
    // ToolTip is an attached property, so its name can only be resolved with the picture's QML
    // context, where the import is known. Without the context the read would find nothing.
    const auto tipOf = [](QQuickItem *picture) {
        return QQmlProperty::read(picture, u"ToolTip.toolTip"_qs, qmlContext(picture)).value<QObject *>();
    };
    const auto shownOver = [](QQuickItem *picture) {
        return QQmlProperty::read(picture, u"ToolTip.visible"_qs, qmlContext(picture)).toBool();
    };
    // The pointer goes to the picture's centre, mapped to scene coordinates because mouseMove
    // takes a position in the window.
    const auto pointAt = [this](QQuickItem *picture) {
        QTest::mouseMove(ui.window(), picture->mapToScene(QPointF(picture->width() / 2, picture->height() / 2)).toPoint());
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.picture, nullptr);
        SCOPED_TRACE(c.text.toStdString());
        const auto tip = [&] { return tipOf(c.picture); };
        const auto shown = [&] { return shownOver(c.picture); };
        // Parking the pointer in the corner first makes the next move a real entry into the
        // picture, whatever the previous case left behind.
        QTest::mouseMove(ui.window(), QPoint(1, 1));
        pointAt(c.picture);
        // Being visible is not enough: opened turns true only when the enter transition has ended,
        // so the values read below belong to a settled tooltip.
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown() && tip() && tip()->property("opened").toBool(); }));
        EXPECT_EQ(tip()->property("text").toString(), c.text);
        // All pictures share one tooltip, so its parent is what tells which picture it currently
        // belongs to.
        EXPECT_EQ(tip()->property("parent").value<QQuickItem *>(), c.picture);
        EXPECT_EQ(tip()->property("delay").toInt(), c.delay);
        QTest::mouseMove(ui.window(), QPoint(1, 1));
        EXPECT_TRUE(UiHarness::waitFor([&] { return !shown(); }, 5000));
    }
    // From one picture straight to the next: the first one's tooltip closes, the next one's opens.
    pointAt(cases[1].picture);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownOver(cases[1].picture); }));
    pointAt(cases[2].picture);
    // Both conditions sit in one wait because the shared tooltip changes hands: the second picture
    // must have it and the first must have lost it at the same moment.
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownOver(cases[2].picture) && !shownOver(cases[1].picture); }));
    EXPECT_EQ(tipOf(cases[2].picture)->property("text").toString(), cases[2].text);
    QTest::mouseMove(ui.window(), QPoint(1, 1));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !shownOver(cases[2].picture); }, 5000));
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(ResultCardsTest, TheSmallCardsBarsStayOnTheCard)
{
    struct Case
    {
        const char *name;
        int moistMin, moistMax;
        double phMin, phMax;
        double moistHeight, moistTop, phHeight, phTop;
    };
    // Expected heights and tops are in pixels. A range of a single value has height 0. The wild
    // numbers are held to the card: both bars fill 55.9, which is 0.13 × 430, and start at 0. The
    // 2000000000 still fits an int, but doubling it would not, so arithmetic on it has to be done
    // with care.
    const Case cases[] = {
        {"moisture 3..7, pH 5.5..7.4", 3, 7, 5.5, 7.4, 32, 5, 10, 6.5},
        {"moisture 1..1", 1, 1, 7, 7, 0, 0, 0, 11},
        {"a user plant's wild numbers", -50, 2000000000, 0, 1e9, 55.9, 0, 55.9, 0},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(load(u"PlantCardSmall"_qs, appleRow([&](domain::PlantArgs &a) {
                             a.moisttolerance_min = c.moistMin;
                             a.moisttolerance_max = c.moistMax;
                             a.phvalue_min = c.phMin;
                             a.phvalue_max = c.phMax;
                         }),
                         {1000, 800}));
        // The bars' computed properties are compared rather than pixels, with a tiny tolerance for
        // floating point sums.
        EXPECT_NEAR(page()->property("moistHeight").toDouble(), c.moistHeight, 1e-9) << c.name;
        EXPECT_NEAR(page()->property("moistTop").toDouble(), c.moistTop, 1e-9) << c.name;
        EXPECT_NEAR(page()->property("phHeight").toDouble(), c.phHeight, 1e-9) << c.name;
        EXPECT_NEAR(page()->property("phTop").toDouble(), c.phTop, 1e-9) << c.name;
    }
    ASSERT_TRUE(load(u"PlantCardSmall"_qs, appleRow(), {430, 800}));
    ui.screenshot(u"result_card_small"_qs);
    ASSERT_TRUE(load(u"PlantCardLarge"_qs, appleRow([](domain::PlantArgs &a) { a.spikes = true; a.hedge = true; }),
                     {430, 800}));
    // The fixture's name contains angle brackets, which a text item could take for markup. The
    // text property must hold them unchanged.
    EXPECT_EQ(ui.item(u"largeCardName"_qs)->property("text").toString(), u"<Apfel>"_qs);
    ui.screenshot(u"result_card_large"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(ResultCardsTest, ListRowsTintByBlossomColourAndNameAsAsked)
{
    struct Case
    {
        const char *colour;
        QColor tint;
    };
    // The expected red comes from the domain's own colour function, fed with the lower-case name.
    // The "ROT" case below therefore also shows that case does not matter.
    const QColor red = QColor::fromRgba(pc::plant([](domain::PlantArgs &a) { a.blossom_color = u"rot"_qs; })
                                            .getTransparentBlossomColor());
    // A colour name that is not known and an empty one both give a black tint, not a missing one.
    for (const Case c : {Case{"ROT", red}, Case{"rot", red}, Case{"türkis", QColor(0, 0, 0)}, Case{"", QColor(0, 0, 0)}}) {
        ASSERT_TRUE(load(u"PlantListCard"_qs, appleRow([&](domain::PlantArgs &a) {
                             a.blossom_color = QString::fromUtf8(c.colour);
                         }),
                         {600, 400}));
        const QColor tint = ui.item(u"listCardTint"_qs)->property("color").value<QColor>();
        // The tolerance leaves room for 8-bit alpha, which cannot hold 0.1 exactly: 26/255 is
        // about 0.102.
        EXPECT_NEAR(tint.alphaF(), 0.1, 0.01) << c.colour;
        // The mask drops the alpha byte, which was checked above. The black given in the cases is
        // opaque, so a comparison of whole colours would fail.
        EXPECT_EQ(tint.rgb() & 0xFFFFFF, c.tint.rgb() & 0xFFFFFF) << c.colour;
    }
    ui.screenshot(u"result_row_list"_qs);

    ASSERT_TRUE(load(u"PlantListCard"_qs, appleRow([](domain::PlantArgs &a) { a.growtype = u"PB"_qs; }), {600, 400}));
    EXPECT_EQ(ui.item(u"listCardLayer"_qs)->property("picture").toString(), u"assets/images/Annual.png"_qs);

    // With these values the title is expected to have an arrow before the name and a subscript two
    // after it, around the Latin name that preferLatinName asks for.
    const QVariantList climber = appleRow([](domain::PlantArgs &a) {
        a.growtype = u"K"_qs;
        a.spikes = true;
        a.nitrogenbinder = u"1"_qs;
    });
    // Calls the harness directly because load() passes only the plants and the index, and this
    // card needs preferLatinName too.
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDetails"_qs, u"PlantListExpandedCard"_qs,
                            {{u"plants"_qs, climber}, {u"index"_qs, 0}, {u"preferLatinName"_qs, true}}, {600, 400}));
    EXPECT_EQ(ui.item(u"expandedCardName"_qs)->property("text").toString(), u"↑ <Malus domestica>₂"_qs);
    ASSERT_TRUE(ui.click(u"expandedCardTitle"_qs));
    EXPECT_TRUE(ui.item(u"expandedCardContent"_qs)->isVisible()) << "the title line unfolds the tile";
    EXPECT_EQ(routeNames(), QStringList{u"HomeRoute"_qs}) << "and opens nothing";
    ui.screenshot(u"result_row_expanded"_qs);
}

// A result list gives its one-line rows only the values they show: each row looks as it does
// from all of its plant's values.
TEST_F(ResultCardsTest, AListRowLooksTheSameFromItsRowValuesAsFromItsPlant)
{
    // Three kinds of row: the plain defaults, one with many marks and a wide frost range, and one
    // with unusual values such as a colour that falls back to black. A value newly drawn by the
    // row is covered only if one of these plants sets it.
    const std::function<void(domain::PlantArgs &)> plants[] = {
        [](domain::PlantArgs &) {},
        [](domain::PlantArgs &a) {
            a.growtype = u"PB"_qs;
            a.category = u""_qs;
            a.spikes = true;
            a.hedge = true;
            a.evergreen = true;
            a.height = 12.5;
            a.frostresistance_min = 1;
            a.frostresistance_max = 11;
        },
        [](domain::PlantArgs &a) {
            a.growtype = u"X"_qs;
            a.growrate = 9;
            a.shadowtolerance = 0;
            a.blossom_color = u"türkis"_qs;
        },
    };
    for (qsizetype i = 0; i < std::size(plants); ++i) {
        SCOPED_TRACE(i);
        const QVariantList row = appleRow(plants[i]);
        ASSERT_TRUE(load(u"PlantListCard"_qs, row, {600, 400}));
        // Pictures first, then stillness: a grab taken while something is loading or moving would
        // differ for reasons unrelated to the values.
        const auto settled = [this] { return ui.waitForPictures() && ui.waitUntilStill(UiHarness::defaultTimeoutMs); };
        ASSERT_TRUE(settled());
        const QImage fromPlant = ui.window()->grabWindow();
        const std::optional<domain::Plant> plant = plantFromVariant(row.first());
        ASSERT_TRUE(plant);
        // The values are swapped on the live page, so window, size and plant stay the same and any
        // differing pixel comes from shownValues alone.
        page()->setProperty("shownValues", PlantView::rowValuesOf(*plant));
        ASSERT_TRUE(settled());
        // The images must be identical, without tolerance. A value that the row draws but
        // rowValuesOf leaves out shows up here.
        EXPECT_TRUE(ui.window()->grabWindow() == fromPlant);
    }
}

TEST_F(ResultCardsTest, ATapOpensThePagedDetailsReplacingOnlyASingleDetailsPage)
{
    // Two plants and index 1, so that an index lost on the way would show up as 0.
    const QVariantList plants = appleRow() + appleRow([](domain::PlantArgs &) {});
    // Starts from another design, so the change to the trading card below can only come from the
    // tap.
    cubit->changeActiveDesign(application::Design::Mandala);
    ASSERT_TRUE(load(u"PlantListCard"_qs, plants, {600, 400}, 1));
    ASSERT_TRUE(ui.click(u"resultCardTap"_qs));
    EXPECT_EQ(routeNames(), (QStringList{u"HomeRoute"_qs, u"DetailsRouteWithRouteView"_qs}));
    EXPECT_EQ(router.stack().last().args.value(u"currentPlantIndex"_qs).toInt(), 1);
    EXPECT_EQ(cubit->state().activeDesign, application::Design::HortaplayTCG) << "opened as the trading card";
    ASSERT_TRUE(cubit->state().plant.has_value());

    // The card stays loaded while the router moves on, so the same tap can be repeated against
    // different stacks. Here the top is already the paged route, and the stack grows from two to
    // three.
    ASSERT_TRUE(ui.click(u"resultCardTap"_qs));
    EXPECT_EQ(routeNames().size(), 3) << "a paged details page gets one on top";

    // With the single-plant DetailsRoute on top, the tap swaps it out and the stack stays at two.
    router.replaceAll({{u"HomeRoute"_qs, {}}, {u"DetailsRoute"_qs, {{u"plant"_qs, plants[0]}}}});
    ASSERT_TRUE(ui.click(u"resultCardTap"_qs));
    EXPECT_EQ(routeNames(), (QStringList{u"HomeRoute"_qs, u"DetailsRouteWithRouteView"_qs})) << "replaced";
    EXPECT_EQ(PlantDetailsRoutes::verbFor(u"DetailsRoute"_qs), u"replace"_qs);
    EXPECT_EQ(PlantDetailsRoutes::verbFor(u"DetailsRouteWithRouteView"_qs), u"push"_qs);
}

TEST_F(ResultCardsTest, TheGridCardsLongPressTurnsTheNextTapIntoAFavouriteToggle)
{
    const QVariantList plants = appleRow();
    ASSERT_TRUE(load(u"PlantCardDetails"_qs, plants, {260, 360}));
    QQuickItem *card = qobject_cast<QQuickItem *>(page());
    // The right click stands for the long press, since both switch the same mode. {130, 180} is
    // the middle of the 260×360 card.
    const auto rightClick = [&] {
        QTest::mouseClick(ui.window(), Qt::RightButton, {}, card->mapToScene({130, 180}).toPoint());
    };

    // Two long presses cancel each other: the next tap opens.
    rightClick();
    rightClick();
    EXPECT_FALSE(card->property("favoriteMode").toBool());
    ASSERT_TRUE(ui.click(card));
    EXPECT_EQ(routeNames().size(), 2);
    EXPECT_TRUE(log.isEmpty());

    // A long press, then a tap on a favourite: removed, nothing opened.
    router.replaceAll({{u"HomeRoute"_qs, {}}});
    // 7 is the fixture plant's id. The hook reads this list when it is called, so assigning it
    // after SetUp still takes effect.
    favorites = {7};
    rightClick();
    ASSERT_TRUE(ui.click(card));
    EXPECT_EQ(log, QStringList{u"remove 7"_qs});
    EXPECT_EQ(routeNames(), QStringList{u"HomeRoute"_qs});
    // The mode lasts for one tap. The toggle above used it up, so this tap opens the details
    // again.
    ASSERT_TRUE(ui.click(card));
    EXPECT_EQ(routeNames().size(), 2) << "the tap after that opens";
}

TEST_F(ResultCardsTest, TheGridFollowsTheActiveDesign)
{
    // The fruit picture's address is cleared, so the photo design's 2:3 shape has to hold without
    // that picture.
    const QVariantList plants = appleRow([](domain::PlantArgs &a) { a.image_fruit_url = {}; });
    struct Case
    {
        application::Design design;
        double ratio;
    };
    // Ratios are width by height of the card's face. The space offered is 260×360, about 0.72, so
    // each design has to fit its own shape into it.
    for (const Case c : {Case{application::Design::HortaplayTCG, 5.0 / 7}, Case{application::Design::Cap, 1},
                         Case{application::Design::PhotoFruit, 2.0 / 3}, Case{application::Design::Hortanacard, 0.6},
                         Case{application::Design::Mandala, 2.0 / 3}, Case{application::Design::PhotoCircle, 1}}) {
        // The design is set before the page loads, so each pass checks a freshly built card, not
        // one that changes while shown.
        cubit->changeActiveDesign(c.design);
        ASSERT_TRUE(load(u"PlantCardDetails"_qs, plants, {260, 360}));
        QQuickItem *face = ui.item(u"gridCardFace"_qs);
        EXPECT_NEAR(face->width() / face->height(), c.ratio, 1e-6);
        ui.screenshot(u"grid_card_"_qs + CardDesigns::instance().name(int(c.design)).toLower());
    }
    EXPECT_EQ(ui.errors(), QStringList());
}
