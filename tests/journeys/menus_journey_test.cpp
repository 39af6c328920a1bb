// Every entry of the gardens page's menu and of a garden page's menu leads somewhere: a page
// (a placeholder only for the routes the list still allows), a dialog or sheet, or a message
// that says why not; none does nothing.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class MenusJourney : public hortana::test::JourneyTest
{
protected:
    static std::string outcomeOf(Journey &journey, const QString &menuButton, const QString &label, const QString &page)
    {
        return JourneyTest::outcomeOf(journey, {menuButton, label}, page);
    }
};

} // namespace

TEST_F(MenusJourney, EveryEntryOfTheGardensAndTheGardenMenuLeadsSomewhere)
{
    const OwnAccount account = ownAccount(u"menus"_qs);
    Journey journey(env(), u"menus"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    for (const QString &label : {u"Add a new garden"_qs, u"Sync now"_qs}) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_NE(outcomeOf(journey, u"dropMenuGarden"_qs, label, u"gardenPages"_qs), "");
    }

    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    for (const QString &label : {u"Add plants"_qs, u"Edit garden"_qs, u"Share garden"_qs, u"Garden map"_qs,
                                 u"Export garden"_qs, u"Open dashboard"_qs, u"Prepare for offline use"_qs,
                                 u"Delete this garden"_qs}) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_NE(outcomeOf(journey, u"gardenPopupMenu"_qs, label, u"gardenDetailPage"_qs), "");
    }
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
