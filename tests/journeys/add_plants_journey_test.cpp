// The ways of adding plants to a garden, reached from the garden's menu and from its plant
// list: one dialog for both, and each way gets the garden it was opened from.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class AddPlantsJourney : public hortana::test::JourneyTest
{
protected:
    // "Search" in the open dialog: the search preset from the garden says so, and its back
    // arrow leads to `page`, where the dialog was opened.
    static void searchLeadsBackTo(Journey &journey, const QString &page)
    {
        ASSERT_TRUE(journey.click(u"addPlantsWay_search"_qs));
        ASSERT_TRUE(journey.expectPage(u"searchPage"_qs, 90000));
        EXPECT_TRUE(journey.expectSnackBar(u"The search is set to the site of Demo-Waldgarten"_qs));
        // The garden's sections stay in the rail.
        EXPECT_TRUE(journey.expectVisible(u"Plant list"_qs));
        journey.screenshot(u"search-from-"_qs + page);
        ASSERT_TRUE(journey.expectVisible(u"searchBack"_qs));
        ASSERT_TRUE(journey.click(u"searchBack"_qs));
        ASSERT_TRUE(journey.expectPage(page));
    }
};

} // namespace

TEST_F(AddPlantsJourney, SearchTableAndVoiceGetTheGardenAndThePlantListOpensTheSameDialog)
{
    Journey journey(env(), u"add-plants-ways"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    const auto openFromMenu = [&] {
        ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
        ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
        ASSERT_TRUE(journey.click(u"Add plants"_qs));
        ASSERT_TRUE(journey.expectPopup(u"addPlantsDialog"_qs));
    };
    openFromMenu();
    if (HasFatalFailure())
        return;
    journey.screenshot(u"dialog"_qs);
    searchLeadsBackTo(journey, u"gardenDetailPage"_qs);
    if (HasFatalFailure())
        return;
    for (const char *way : {"table", "voice"}) {
        SCOPED_TRACE(way);
        openFromMenu();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(journey.click(u"addPlantsWay_"_qs + QString::fromLatin1(way)));
        // The pages of these ways are still to come: their placeholder lists the garden handed over.
        ASSERT_TRUE(journey.expectPage(u"routePlaceholder"_qs));
        journey.screenshot(QString::fromLatin1(way));
        QQuickItem *page = journey.ui().item(u"routePlaceholder"_qs);
        ASSERT_NE(page, nullptr);
        const QVariantMap garden = page->property("routeArgs").toMap().value(u"garden"_qs).toMap();
        EXPECT_EQ(garden.value(u"name"_qs).toString(), u"Demo-Waldgarten"_qs)
            << page->property("argumentText").toString().toStdString();
        EXPECT_GT(garden.value(u"id"_qs).toLongLong(), 0);
        ASSERT_TRUE(journey.click(u"placeholderBack"_qs));
        ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    }

    ASSERT_TRUE(journey.click(u"Plant list"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantEditPage"_qs));
    ASSERT_TRUE(journey.click(u"addPlantsButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"addPlantsDialog"_qs));
    journey.screenshot(u"plant-list-dialog"_qs);
    searchLeadsBackTo(journey, u"plantEditPage"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
