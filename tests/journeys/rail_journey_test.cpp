// Every item of the rail (a wide window) and of the bottom bar (a narrow one) leads somewhere:
// a page (a placeholder only for the routes the list still allows), a dialog or a message;
// on the home page and on a garden's page, whose rail or bottom bar holds the garden's area.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::JourneyWidth;

namespace {

class RailJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
protected:
    // Tries each shown item named `prefix` `first`, `first` + 1, ... from `page`, but the one
    // marking where it is.
    static void tryEachItem(Journey &journey, const QString &prefix, const QString &page, int first = 0,
                            const std::function<void()> &reopen = {})
    {
        ASSERT_TRUE(journey.expectVisible(prefix + QString::number(first)));
        int tried = 0;
        for (int index = first; journey.reachable(prefix + QString::number(index)); ++index) {
            const QString item = prefix + QString::number(index);
            QQuickItem *control = journey.reachable(item);
            if (control->property("selected").toBool() || control->property("marked").toBool())
                continue;
            SCOPED_TRACE(item.toStdString());
            EXPECT_NE(outcomeOf(journey, {item}, page, reopen), "");
            ++tried;
            if (::testing::Test::HasFailure())
                return;
        }
        EXPECT_GT(tried, 0);
    }
};

} // namespace

TEST_P(RailJourney, EveryItemOfTheRailOrTheBottomBarLeadsSomewhere)
{
    const JourneyWidth width = GetParam();
    const QString name = u"rail-"_qs + QString::fromLatin1(width.label);
    Journey journey(env(), name, {.size = width.size});
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    // The garden's area first, from its page; the garden bottom bar's first item, "Start", leads
    // home, where the main destinations are tried.
    if (width.narrow())
        tryEachItem(journey, u"gardenBottomBarItem"_qs, u"gardenDetailPage"_qs, 1, [&journey] {
            // Home: "Gardens", then the garden.
            if (journey.reachable(u"bottomNav2"_qs)) {
                EXPECT_TRUE(journey.click(u"bottomNav2"_qs));
            }
            EXPECT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
        });
    else
        tryEachItem(journey, u"railSection"_qs, u"gardenDetailPage"_qs);
    if (HasFailure())
        return;
    ASSERT_TRUE(journey.click(width.narrow() ? u"gardenBottomBarItem0"_qs : u"railMain0"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    tryEachItem(journey, width.narrow() ? u"bottomNav"_qs : u"railMain"_qs, u"homePage"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, RailJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
