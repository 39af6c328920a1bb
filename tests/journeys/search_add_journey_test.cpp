// A plant found by its name and added to a garden as a gardener does it: the search page's
// field and Enter, a result, its details page, "Add to garden", the garden, the add-plant
// modal's "Add"; the garden's page then counts one plant more.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::JourneyWidth;

namespace {

class SearchAddJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
};

} // namespace

TEST_P(SearchAddJourney, AFoundPlantAddedFromItsDetailsPageJoinsTheGarden)
{
    const JourneyWidth width = GetParam();
    const QString name = u"search-add-"_qs + QString::fromLatin1(width.label);
    const OwnAccount account = ownAccount(name);
    Journey journey(env(), name, {.size = width.size});
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"Search"_qs));
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs, 90000));
    // The search page's first-visit tour.
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.type(u"plantNameField"_qs, u"Quince"_qs));
    journey.key(Qt::Key_Return);
    // A narrow window shows the search's form alone; its bottom bar's "Plants" shows the results.
    if (width.narrow()) {
        ASSERT_TRUE(journey.click(u"Plants"_qs));
    }
    journey.screenshot(u"results"_qs);
    // The card, not the field that holds the same name.
    ASSERT_TRUE(journey.click(u"resultHomeCard"_qs));
    // The details page's first-visit tour, then its disclaimer.
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    acceptDisclaimer(journey);
    journey.screenshot(u"details"_qs);
    ASSERT_TRUE(journey.click(u"toolbarButton_garden"_qs));
    journey.screenshot(u"choose-garden"_qs);
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPopup(u"plantDetailsDialog"_qs));
    journey.screenshot(u"add-modal"_qs);
    ASSERT_TRUE(journey.click(u"plantDetailsSave"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"Quince added to your garden"_qs));

    // The eighth plant earns the garden an award; its celebration takes a tap once it may be
    // dismissed, and the rail (or the bottom bar) takes the very next click.
    // It closes itself a few seconds after it shows: its picture is taken as it is.
    ASSERT_TRUE(journey.expectPopup(u"awardCelebrationDialog"_qs));
    QObject *award = journey.ui().openPopup(u"awardCelebrationDialog"_qs);
    ASSERT_NE(award, nullptr);
    journey.screenshotNow(u"award"_qs);
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return award->property("dismissable").toBool(); },
                                                  Journey::stepTimeoutMs));
    ASSERT_TRUE(journey.click(u"awardCelebration"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return !award->property("visible").toBool(); }));
    if (width.narrow()) {
        // The details page fills a narrow window without the bottom bar: back to the search,
        // its bar's "Start", then the home page's "Gardens".
        EXPECT_TRUE(journey.expectReachableNow(u"arrow_back"_qs));
        ASSERT_TRUE(journey.click(u"arrow_back"_qs));
        ASSERT_TRUE(journey.expectPage(u"searchPage"_qs));
        ASSERT_TRUE(journey.click(u"searchBottomItem0"_qs));
        ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    } else {
        EXPECT_TRUE(journey.expectReachableNow(u"Gardens"_qs));
    }
    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardensFooterText"_qs));
    QString footer;
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] {
        QQuickItem *text = journey.reachable(u"gardensFooterText"_qs);
        footer = text ? text->property("text").toString() : QString();
        return footer.endsWith(u"Plants: 8"_qs);
    })) << "seven seeded plants and the quince: " << footer.toStdString();
    journey.screenshot(u"gardens"_qs);
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"Plant list"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantEditPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Quince"_qs));
    journey.screenshot(u"plant-list"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, SearchAddJourney,
                         ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
