// The walk over the start page, the search page and a plant's page as a new gardener takes it:
// every button shown on the page leads to a page, a dialog or a message, or changes what it
// shows (a switch ticks, a chip is chosen), and the log stays free of errors.
#include "journeys/journey_fixture.h"
#include "support/image_compare.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class PageWalkJourney : public hortana::test::JourneyTest
{
protected:
    static QQuickItem *topPage(Journey &journey)
    {
        QQuickItem *stack = journey.ui().item(u"routerStack"_qs);
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    // The named buttons of the page on top as a person sees them: shown, enabled and not
    // covered, each name once, in the page's order.
    static QStringList buttonsOf(Journey &journey, const QStringList &leftOut)
    {
        QStringList names;
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            const QString name = item->objectName();
            // The rail and the back arrows have journeys of their own.
            if (name.startsWith(u"rail"_qs) || name.endsWith(u"Back"_qs))
                return;
            if (!name.isEmpty() && item->inherits("QQuickAbstractButton") && !names.contains(name)
                && !leftOut.contains(name) && journey.reachable(name))
                names << name;
            for (QQuickItem *child : item->childItems())
                visit(child);
        };
        if (QQuickItem *page = topPage(journey))
            visit(page);
        return names;
    }
    // What `button` led to, the pointer resting on it before and after: a page, a dialog, a
    // message, or a changed picture of the page once it rests.
    static std::string outcomeOfClicking(Journey &journey, QQuickItem *control, const QString &page)
    {
        QQuickWindow *window = journey.ui().window();
        QTest::mouseMove(window, control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint());
        QImage resting = window->grabWindow();
        const auto rests = [&] {
            QImage now = window->grabWindow();
            const bool still = hortana::test::differingPixelShare(resting, now) == 0;
            resting = std::move(now);
            return still;
        };
        (void)UiHarness::waitFor(rests, 5000);
        const QImage before = resting;
        const auto changed = [&] {
            return rests() && hortana::test::differingPixelShare(before, resting) > 0.0005;
        };
        return outcomeOf(journey, {control->objectName()}, page, {}, changed);
    }
    // Signed in with an account of its own named after the journey, its start page's tour skipped.
    static void signInToTheStartPage(Journey &journey)
    {
        const OwnAccount account = ownAccount(journey.name());
        ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
        ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    }
    static void signInToTheSearchPage(Journey &journey)
    {
        signInToTheStartPage(journey);
        if (!::testing::Test::HasFatalFailure())
            openSearchPage(journey);
    }
    // Every button of the page on top, clicked in turn; back on `page` after each.
    static void walk(Journey &journey, const QString &page, const QStringList &leftOut)
    {
        const QStringList buttons = buttonsOf(journey, leftOut);
        EXPECT_FALSE(buttons.isEmpty()) << page.toStdString();
        for (const QString &button : buttons) {
            SCOPED_TRACE(button.toStdString());
            if (!journey.reachable(button))
                continue;
            QQuickItem *control = journey.ui().item(button);
            const QVariant checkedBefore = control ? control->property("checked") : QVariant();
            const bool checkable = control && control->property("checkable").toBool();
            if (checkable) {
                // A switch or a chip: its tick is what follows, and a second click undoes it.
                ASSERT_TRUE(journey.click(button));
                EXPECT_TRUE(UiHarness::waitFor([&] { return control->property("checked") != checkedBefore; }))
                    << button.toStdString() << " did not change";
                ASSERT_TRUE(journey.click(button));
                EXPECT_TRUE(UiHarness::waitFor([&] { return control->property("checked") == checkedBefore; }));
                continue;
            }
            EXPECT_NE(outcomeOfClicking(journey, control, page), "")
                << "nothing followed a click on " << button.toStdString();
            if (HasFatalFailure())
                return;
        }
        journey.screenshot(page + u"-walked"_qs);
    }
};

} // namespace

TEST_F(PageWalkJourney, EveryButtonOfTheStartPageLeadsSomewhere)
{
    Journey journey(env(), u"page-walk-start"_qs);
    signInToTheStartPage(journey);
    if (HasFatalFailure())
        return;
    walk(journey, u"homePage"_qs, {});
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(PageWalkJourney, EveryButtonOfTheSearchPageLeadsSomewhere)
{
    Journey journey(env(), u"page-walk-search"_qs);
    signInToTheSearchPage(journey);
    if (HasFatalFailure())
        return;
    // The results' tab already shown.
    walk(journey, u"searchPage"_qs, {u"resultTab1"_qs});
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(PageWalkJourney, EveryButtonOfAPlantsPageLeadsSomewhere)
{
    Journey journey(env(), u"page-walk-plant"_qs);
    signInToTheSearchPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.type(u"plantNameField"_qs, u"Quince"_qs));
    journey.key(Qt::Key_Return);
    // The card, not the field that holds the same name.
    ASSERT_TRUE(journey.click(u"resultHomeCard"_qs));
    QQuickItem *details = nullptr;
    ASSERT_TRUE(UiHarness::waitFor([&] {
        details = topPage(journey);
        return details && details->objectName() != u"searchPage"_qs;
    }));
    const QString detailsPage = details->objectName();
    ASSERT_TRUE(journey.expectPage(detailsPage));
    if (journey.reachable(u"helpTourSkip"_qs)) {
        ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    }
    // The disclaimer covers the first plant page of an installation until it is accepted.
    if (const QQuickItem *banner = journey.ui().item(u"disclaimerBanner"_qs); banner && banner->isVisible())
        acceptDisclaimer(journey);
    walk(journey, detailsPage, {});
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
