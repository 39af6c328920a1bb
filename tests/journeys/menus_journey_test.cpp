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
    // What the entry `label` of the menu opened by `menuButton` led to: "page <name>",
    // "popup <name>" or "message <text>"; empty when nothing followed. Back where it started
    // (`page`) afterwards.
    static std::string outcomeOf(Journey &journey, const QString &menuButton, const QString &label, const QString &page)
    {
        EXPECT_TRUE(journey.click(menuButton));
        EXPECT_TRUE(journey.click(label));
        QString outcome;
        const auto current = [&]() -> QString {
            QQuickItem *stack = journey.ui().item(u"routerStack"_qs);
            auto *top = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
            return top ? top->objectName() : QString();
        };
        (void)hortana::test::UiHarness::waitFor([&] {
            const QStringList popups = journey.ui().openPopupNames();
            QObject *bar = journey.ui().object(u"snackBarText"_qs);
            const QString message = bar && bar->property("visible").toBool() ? bar->property("text").toString() : QString();
            if (current() != page && journey.expectPage(current(), 0))
                outcome = u"page "_qs + current();
            else if (!popups.isEmpty())
                outcome = u"popup "_qs + popups.join(u',');
            else if (!message.isEmpty())
                outcome = u"message "_qs + message;
            return !outcome.isEmpty();
        }, 20000);
        journey.screenshot(label);
        if (outcome.startsWith(u"page routePlaceholder"_qs)) {
            QQuickItem *placeholder = journey.ui().item(u"routePlaceholder"_qs);
            const QString route = placeholder ? placeholder->property("routeName").toString() : QString();
            EXPECT_TRUE(hortana::test::placeholderRoutes().contains(route)) << route.toStdString();
        }
        // Back: Escape closes a dialog, and leaves a page.
        if (!outcome.startsWith(u"message"_qs)) {
            journey.key(Qt::Key_Escape);
            EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return journey.ui().openPopupNames().isEmpty(); }, 20000))
                << journey.ui().openPopupNames().join(u", "_qs).toStdString();
        }
        EXPECT_TRUE(journey.expectPage(page));
        return outcome.toStdString();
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
