// The showroom as an administrator reaches it: from the main menu's showroom entry; the tree
// chosen on the board's invitation, a plant of the demo garden planted into a shrub slot,
// the board turned, and the skin shop opened from the bar below.
#include "journeys/journey_fixture.h"

#include "presentation/showroom/showroom_board_item.h"

#include <QQuickItem>

using hortana::presentation::ShowroomBoardItem;
using hortana::test::Journey;
using hortana::test::JourneyWidth;

namespace {

class ShowroomJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
};

} // namespace

TEST_P(ShowroomJourney, TheMenuOpensTheShowroomWhereTheTreeIsChosenAPlantPlantedAndTheShopOpened)
{
    const JourneyWidth width = GetParam();
    const QString name = u"showroom-"_qs + QString::fromLatin1(width.label);
    const OwnAccount account = ownAccount(name);
    sql(u"UPDATE public.users SET role = 'admin', mossbits = 500 WHERE id = '%1'"_qs.arg(account.user.id));
    Journey journey(env(), name, Journey::Options{.size = width.size});
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));

    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"dropMenu"_qs));
    ASSERT_TRUE(journey.click(u"menuShowroom"_qs));
    ASSERT_TRUE(journey.expectPage(u"showroomPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Tree stage 0"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Tap to plant your tree"_qs));
    journey.screenshot(u"showroom"_qs);

    // The invitation over the tree block opens the tree picker; the apple tree is planted.
    ASSERT_TRUE(journey.click(u"Tap to plant your tree"_qs));
    ASSERT_TRUE(journey.expectPopup(u"showroomTreePicker"_qs));
    journey.screenshot(u"tree-picker"_qs);
    ASSERT_TRUE(journey.click(u"showroomTreeOption_apple"_qs));
    ASSERT_TRUE(journey.expectVisible(u"showroomTree"_qs));

    // An empty shrub cell, at the board's left beside the tree block, opens the plant picker
    // with the demo garden's plants; the first is planted there.
    auto *board = qobject_cast<ShowroomBoardItem *>(journey.ui().item(u"showroomBoard"_qs));
    ASSERT_NE(board, nullptr);
    const int side = board->extent();
    ASSERT_GE(side, 4);
    const int row = side / 2;
    const int column = side / 2 - 2;
    ASSERT_TRUE(journey.clickAt(u"showroomBoard"_qs, board->cellCentre(row, column)));
    ASSERT_TRUE(journey.expectPopup(u"showroomPlantPicker"_qs));
    ASSERT_TRUE(journey.expectVisible(u"showroomPlantTile"_qs));
    journey.screenshot(u"plant-picker"_qs);
    ASSERT_TRUE(journey.click(u"showroomPlantTile"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"Planted!"_qs));
    ASSERT_TRUE(journey.expectVisible(u"showroomPlantBillboard"_qs));

    // A quarter turn, then the shop.
    ASSERT_TRUE(journey.click(u"showroomRotate"_qs));
    journey.screenshot(u"turned"_qs);
    ASSERT_TRUE(journey.click(u"showroomOpenShop"_qs));
    ASSERT_TRUE(journey.expectPopup(u"showroomSkinShop"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Autumn forest"_qs));
    journey.screenshot(u"skin-shop"_qs);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.expectPage(u"showroomPage"_qs));
    ASSERT_TRUE(journey.click(u"showroomBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, ShowroomJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
