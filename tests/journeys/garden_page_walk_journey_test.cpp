// A walk over a garden's page as a new gardener takes it: every control of its photo header,
// of each step of its planning guide, of its calendar and of its plants, notes and tasks tabs
// leads to a page, a dialog or a message, and Escape leads back to the garden.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class GardenPageWalkJourney : public hortana::test::JourneyTest
{
protected:
    static QString gardenPage() { return u"gardenDetailPage"_qs; }

    // `control` clicked on the garden page: what it led to, with the control's name in the
    // message of a check that fails.
    static void expectLeadsSomewhere(Journey &journey, const QString &control)
    {
        SCOPED_TRACE(control.toStdString());
        ASSERT_TRUE(scrollGardenPageTo(journey, control));
        EXPECT_NE(outcomeOf(journey, {control}, gardenPage()), "") << "nothing followed a click on " << control.toStdString();
    }
    [[nodiscard]] static QString guideStepTitle(Journey &journey)
    {
        QObject *title = journey.ui().object(u"guideStepTitle"_qs);
        return title ? title->property("text").toString() : QString();
    }
};

} // namespace

TEST_F(GardenPageWalkJourney, EveryControlOfTheHeaderTheGuideAndTheTabsLeadsSomewhere)
{
    Journey journey(env(), u"garden-walk"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;

    // The photo header's shortcuts and the future-mode switch (its message says which way it went).
    for (const QString &control : {u"headerAddPhotos"_qs, u"headerGallery"_qs, u"headerSwipePlants"_qs,
                                   u"headerExport"_qs, u"headerMap"_qs, u"futureModeToggleButton"_qs}) {
        expectLeadsSomewhere(journey, control);
        if (HasFatalFailure())
            return;
    }
    // Back to now, for the rest of the walk.
    ASSERT_TRUE(journey.click(u"futureModeToggleButton"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"Future mode off"_qs));

    // Every step of the planning guide: its action, then on to the next step.
    QStringList seen;
    for (int step = 0; step < 12; ++step) {
        ASSERT_TRUE(scrollGardenPageTo(journey, u"guideStepTitle"_qs));
        const QString title = guideStepTitle(journey);
        SCOPED_TRACE(title.toStdString());
        seen << title;
        QQuickItem *action = journey.ui().item(u"guideStepAction"_qs);
        if (action && action->isVisible())
            expectLeadsSomewhere(journey, u"guideStepAction"_qs);
        if (HasFatalFailure())
            return;
        QQuickItem *next = journey.ui().item(u"guideNext"_qs);
        if (!next || !next->isVisible())
            break;
        ASSERT_TRUE(journey.click(u"guideNext"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return guideStepTitle(journey) != title; }));
    }
    EXPECT_EQ(seen.size(), 12) << seen.join(u", "_qs).toStdString();
    journey.screenshot(u"guide"_qs);

    // The calendar's season.
    ASSERT_TRUE(scrollGardenPageTo(journey, u"calendarTile"_qs));
    ASSERT_TRUE(journey.click(u"calendarTile"_qs));
    expectLeadsSomewhere(journey, u"currentSeasonButton"_qs);
    if (HasFatalFailure())
        return;

    // The plants tab: each type tile opens its plants.
    ASSERT_TRUE(scrollGardenPageTo(journey, u"tabPlants"_qs));
    ASSERT_TRUE(journey.click(u"tabPlants"_qs));
    ASSERT_TRUE(journey.expectVisible(u"plantsByTypeToggle"_qs));
    QStringList typeTiles;
    QList<QQuickItem *> pending{journey.ui().item(u"plantsTab"_qs)};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item || !item->isVisible())
            continue;
        if (item->objectName().startsWith(u"plantTypeTile_"_qs) && !typeTiles.contains(item->objectName()))
            typeTiles << item->objectName();
        pending.append(item->childItems());
    }
    EXPECT_FALSE(typeTiles.isEmpty());
    for (const QString &tile : std::as_const(typeTiles)) {
        expectLeadsSomewhere(journey, tile);
        if (HasFatalFailure())
            return;
    }
    journey.screenshot(u"plants-tab"_qs);

    // The notes and tasks tabs' buttons open the note editor.
    ASSERT_TRUE(scrollGardenPageTo(journey, u"tabNotes"_qs));
    ASSERT_TRUE(journey.click(u"tabNotes"_qs));
    expectLeadsSomewhere(journey, u"addNoteButton"_qs);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(scrollGardenPageTo(journey, u"tabTasks"_qs));
    ASSERT_TRUE(journey.click(u"tabTasks"_qs));
    expectLeadsSomewhere(journey, u"addTaskButton"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenPageWalkJourney, TheSearchsTourOverTheGuidesSearchTakesItsKeysAndClicksAndEscapeThenLeads)
{
    Journey journey(env(), u"garden-walk-tour"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    // On to the guide's step that opens the search for this garden.
    for (int step = 0; step < 12 && guideStepTitle(journey) != u"Choose new plants"_qs; ++step) {
        ASSERT_TRUE(scrollGardenPageTo(journey, u"guideNext"_qs));
        const QString title = guideStepTitle(journey);
        ASSERT_TRUE(journey.click(u"guideNext"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return guideStepTitle(journey) != title; }));
    }
    ASSERT_EQ(guideStepTitle(journey), u"Choose new plants"_qs);
    ASSERT_TRUE(scrollGardenPageTo(journey, u"guideStepAction"_qs));
    ASSERT_TRUE(journey.click(u"guideStepAction"_qs));
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs));
    // The message that the search took the garden's site, and the search's first-visit tour
    // over it: the tour's buttons stay within reach while the message shows.
    ASSERT_TRUE(journey.expectVisible(u"helpTourNext"_qs));
    ASSERT_TRUE(journey.expectVisible(u"snackBar"_qs));
    const auto sceneRect = [&](const QString &name) {
        QQuickItem *item = journey.ui().item(name);
        return item ? item->mapRectToScene(item->boundingRect()) : QRectF();
    };
    // The tour's layout follows the message at its next polish.
    QStringList covered;
    const bool clear = UiHarness::waitFor([&] {
        covered.clear();
        const QRectF bar = sceneRect(u"snackBar"_qs);
        for (const QString &button : {u"helpTourSkip"_qs, u"helpTourBack"_qs, u"helpTourNext"_qs}) {
            if (sceneRect(button).intersects(bar))
                covered << button;
        }
        return covered.isEmpty();
    });
    EXPECT_TRUE(clear) << covered.join(u", "_qs).toStdString() << " run under the message";
    // Pictured after the check: the screenshot waits for the window to stand still, which
    // may outlast the message.
    journey.screenshot(u"search-tour-and-message"_qs);
    ASSERT_TRUE(journey.expectReachableNow(u"helpTourNext"_qs));
    ASSERT_TRUE(journey.expectReachableNow(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"helpTourNext"_qs));
    ASSERT_TRUE(journey.expectReachableNow(u"helpTourBack"_qs));
    // Escape ends the tour, the next one leaves the search for the garden.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !journey.reachable(u"helpTourNext"_qs); }))
        << "Escape closes the tour";
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs)) << "the first Escape is the tour's";
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
}
