// A garden's plant list as a gardener orders it: grouped by layer, then sorted by age, the
// cards of each layer stand in the order of their plants' ages.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

#include <algorithm>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class PlantListJourney : public hortana::test::JourneyTest
{
protected:
    // The garden plant ids of the cards shown under `section`, top to bottom.
    static QStringList cardOrder(QQuickItem *section)
    {
        // Collects the cards by walking the item tree from `section`, then orders them by where
        // they stand on the screen.
        QList<QQuickItem *> cards;
        QList<QQuickItem *> pending{section};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // isVisible() is also false for a card under a hidden parent, so cards in a collapsed
            // branch are left out.
            if (item->objectName().startsWith(u"slidableCard_"_qs) && item->isVisible())
                cards << item;
            pending.append(item->childItems());
        }
        // The order of childItems() says nothing about position, so the height in the scene
        // decides.
        std::sort(cards.begin(), cards.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        QStringList ids;
        // What follows the prefix is the id: "slidableCard_17" gives "17", which compares directly
        // with the ids read from the database.
        for (QQuickItem *card : cards)
            ids << card->objectName().mid(QStringLiteral("slidableCard_").size());
        return ids;
    }
};

} // namespace

TEST_F(PlantListJourney, SortingByAgeReordersTheCardsOfEachLayer)
{
    const OwnAccount account = ownAccount(u"plant-list"_qs);
    // The copy's shrub layer: the apple (sown 2016) and the hornbeam hedge (2020).
    const auto idsOfLayer = [&](const QString &order) {
        // `order` goes into the ORDER BY as it is, so the database delivers the expected sequence
        // and the test need not know the ids.
        return sqlValue(u"SELECT string_agg(gp.id::text, ',' ORDER BY %1) FROM public.\"gardenPlants\" gp "
                        "WHERE gp.garden_id = %2 AND gp.layer = 'B'"_qs.arg(
                            order, QString::number(account.demoGardenId)))
            .split(u',');
    };
    // A later year means a younger plant: the hedge of 2020 comes before the apple of 2016.
    const QStringList youngestFirst = idsOfLayer(u"gp.germyear DESC"_qs);
    ASSERT_EQ(youngestFirst.size(), 2);

    Journey journey(env(), u"plant-list"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    openDemoGardenPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Plant list"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantEditPage"_qs));

    ASSERT_TRUE(journey.click(u"toolbarGroupingLabel"_qs));
    ASSERT_TRUE(journey.expectPopup(u"groupingModesSheet"_qs));
    ASSERT_TRUE(journey.click(u"groupingModeEntry_layer"_qs));
    ASSERT_TRUE(journey.expectVisible(u"editSection_B"_qs));
    QQuickItem *shrubs = journey.ui().item(u"editSection_B"_qs);
    // The section can show before its cards do, so wait for both before sorting.
    ASSERT_TRUE(UiHarness::waitFor([&] { return cardOrder(shrubs).size() == 2; })) << cardOrder(shrubs).join(u", "_qs).toStdString();
    journey.screenshot(u"by-layer"_qs);

    // "Age", then each direction: the two cards follow.
    ASSERT_TRUE(journey.click(u"toolbarSortLabel"_qs));
    ASSERT_TRUE(journey.expectPopup(u"plantSortSheet"_qs));
    ASSERT_TRUE(journey.click(u"sortCategory_2"_qs));
    QQuickItem *toolbar = journey.ui().item(u"plantSortGroupToolbar"_qs);
    ASSERT_NE(toolbar, nullptr);
    // The direction is read from the toolbar, not assumed, so both are covered whichever comes
    // first.
    for (int turn = 0; turn < 2; ++turn) {
        const bool ascending = toolbar->property("ascending").toBool();
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        QStringList expected = youngestFirst;
        // Ascending age is youngest first, hedge then apple; descending turns that into apple then
        // hedge.
        if (!ascending)
            std::reverse(expected.begin(), expected.end());
        // Reads the cards' positions afresh on each try, which gives the list time to rearrange.
        EXPECT_TRUE(UiHarness::waitFor([&] { return cardOrder(shrubs) == expected; }))
            << cardOrder(shrubs).join(u", "_qs).toStdString() << " instead of " << expected.join(u", "_qs).toStdString();
        journey.screenshot(ascending ? u"by-age-ascending"_qs : u"by-age-descending"_qs);
        // One click between the two turns is enough to switch the direction.
        if (turn == 0) {
            ASSERT_TRUE(journey.click(u"toolbarDirection"_qs));
        }
    }
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
