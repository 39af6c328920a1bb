// The community garden card in a real scene: counters only from 1, the trophy only with
// awards, the border in the garden's hardiness zone colour (black at 30 % without one),
// and the top row without owner or flag when those are empty.
#include "support/ui_harness.h"

#include "domain/community/public_garden_with_user.h"
#include "presentation/community/community_garden_values.h"

#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

using hortana::domain::PublicGardenWithUser;
using hortana::presentation::communityGardenCardValues;
using hortana::test::UiHarness;

namespace {

// Gives a record with every counter, the owner, the flag and the awards filled, so a test changes
// just the fields it is about. The id returns in the card's object name: garden(4) is found as
// "communityGardenCard_4".
PublicGardenWithUser garden(qint64 id)
{
    PublicGardenWithUser g;
    g.id = id;
    g.name = u"Waldgarten am Bach"_qs;
    g.ownerNickname = u"ida"_qs;
    g.countryCode = u"de"_qs;
    g.postalCode = u"10115"_qs;
    g.hardinessZone = 7;
    g.plantCount = 12;
    g.speciesCount = 5;
    g.layerCount = 3;
    g.unlockedAwards = QStringList{u"first_plant"_qs, u"ten_plants"_qs, u"first_harvest"_qs};
    g.viewsCount = 41;
    g.likesCount = 2;
    return g;
}

// A missing item counts as not shown, so an expectation of false holds whether the card hides the
// item or does not create it.
bool shown(QQuickItem *item)
{
    return item && item->isVisible();
}

// The border is a grouped QML property, so its colour is read in two steps, first the border
// object and then its color. Without the item the result is an invalid colour, which matches none
// of the expected ones.
QColor borderOf(UiHarness &ui)
{
    QQuickItem *border = ui.item(u"communityCardBorder"_qs);
    return border ? border->property("border").value<QObject *>()->property("color").value<QColor>() : QColor();
}

} // namespace

TEST(CommunityGardenCardTest, CountersAndTrophyShowOnlyWhatTheGardenHas)
{
    // Each counter is judged on its own: 4 plants of 1 species on 0 layers show two counters and
    // hide the third. The trophy's number is the length of the award list, so three awards give
    // "3".
    const struct
    {
        const char *name;
        qint64 plants, species, layers;
        QStringList awards;
        bool plantsShown, speciesShown, layersShown;
        const char *awardText; // none: no trophy line
    } cases[] = {
        {"everything", 12, 5, 3, {u"a"_qs, u"b"_qs, u"c"_qs}, true, true, true, "3"},
        {"nothing yet", 0, 0, 0, {}, false, false, false, nullptr},
        {"one of each", 1, 1, 1, {u"a"_qs}, true, true, true, "1"},
        {"plants of one species on no layer", 4, 1, 0, {}, true, true, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PublicGardenWithUser g = garden(1);
        g.plantCount = c.plants;
        g.speciesCount = c.species;
        g.layerCount = c.layers;
        g.unlockedAwards = c.awards;
        // Each case gets its own scene, so no item or error of the card before it can be found
        // here.
        UiHarness ui;
        // The card gets the values made from the record, not the record itself, so the conversion
        // is tested together with the QML.
        ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityGardenCard"_qs,
                                {{u"garden"_qs, communityGardenCardValues(g)}}, {300, 220}));
        EXPECT_EQ(shown(ui.item(u"communityCardPlants"_qs)), c.plantsShown);
        EXPECT_EQ(shown(ui.item(u"communityCardSpecies"_qs)), c.speciesShown);
        EXPECT_EQ(shown(ui.item(u"communityCardLayers"_qs)), c.layersShown);
        EXPECT_EQ(shown(ui.item(u"communityCardAwards"_qs)), c.awardText != nullptr);
        // The text is read only where a trophy is expected, since the item need not exist
        // otherwise.
        if (c.awardText) {
            EXPECT_EQ(ui.item(u"communityCardAwardCount"_qs)->property("text").toString(), QLatin1String(c.awardText));
        }
        // Views and the like button always show, also at 0.
        EXPECT_TRUE(shown(ui.item(u"communityCardViews"_qs)));
        EXPECT_TRUE(shown(ui.item(u"communityCardLike"_qs)));
        // The case name becomes part of the picture's name: "nothing yet" is stored as
        // card_nothing_yet.
        ui.screenshot(u"community/card_"_qs + QString::fromLatin1(c.name).replace(u' ', u'_'));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST(CommunityGardenCardTest, BorderTakesTheZoneColourElseBlackAtThirtyPercent)
{
    const QColor faint = QColor::fromRgbF(0, 0, 0, 0.3);
    const struct
    {
        const char *name;
        // Zones 0 and 14 hold a value but have no colour of their own, so they must end at the
        // same faint black as a record without a zone.
        std::optional<qint64> zone;
        QColor expected;
    } cases[] = {
        {"zone 7", 7, QColor::fromRgba(0xFFFCFF7C)},
        {"zone 1", 1, QColor::fromRgba(0xFFECEAFF)},
        {"zone 0", 0, faint},
        {"zone 14", 14, faint},
        {"no zone", std::nullopt, faint},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PublicGardenWithUser g = garden(2);
        g.hardinessZone = c.zone;
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityGardenCard"_qs,
                                {{u"garden"_qs, communityGardenCardValues(g)}}, {300, 220}));
        // Compared as 8-bit channels, because QColor keeps finer values inside and the 0.3 of the
        // alpha could differ there after its way through QML.
        EXPECT_EQ(borderOf(ui).rgba(), c.expected.rgba());
    }
}

TEST(CommunityGardenCardTest, TopRowLeavesOutAnEmptyOwnerAndFlag)
{
    PublicGardenWithUser g = garden(3);
    // These are empty strings, not missing values. The card treats them as nothing to show, unlike
    // the popup, where an empty nickname still counts as one.
    g.ownerNickname = QString();
    g.countryCode = QString();
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Community"_qs, u"CommunityGardenCard"_qs,
                            {{u"garden"_qs, communityGardenCardValues(g)}}, {300, 220}));
    EXPECT_FALSE(shown(ui.item(u"communityCardOwner"_qs)));
    EXPECT_FALSE(shown(ui.item(u"communityCardFlag"_qs)));
    // The postal code starts the row.
    QQuickItem *postal = ui.item(u"communityCardPostalCode"_qs);
    ASSERT_TRUE(shown(postal));
    // An x of 0 shows that the hidden flag takes no room in the row; a flag that was merely
    // transparent would push the postal code to the right.
    EXPECT_EQ(postal->x(), 0);
    EXPECT_EQ(postal->property("text").toString(), u"10115"_qs);
    ui.screenshot(u"community/card_without_owner_and_country"_qs);

    // With both, the flag comes first and the owner sits at the right end.
    UiHarness full;
    ASSERT_TRUE(full.loadPage(u"Hortana.Community"_qs, u"CommunityGardenCard"_qs,
                              {{u"garden"_qs, communityGardenCardValues(garden(4))}}, {300, 220}));
    EXPECT_TRUE(shown(full.item(u"communityCardFlag"_qs)));
    EXPECT_GT(full.item(u"communityCardPostalCode"_qs)->x(), 0);
    QQuickItem *owner = full.item(u"communityCardOwner"_qs);
    ASSERT_TRUE(shown(owner));
    EXPECT_EQ(owner->property("text").toString(), u"ida"_qs);
    QQuickItem *card = full.item(u"communityGardenCard_4"_qs);
    // The owner's right edge is mapped into the card's coordinates because its own x counts from
    // its parent. It has to end 12 from the card's edge: in a card 300 wide, between 287 and 289.
    const QPointF ownerRight = owner->mapToItem(card, QPointF(owner->width(), 0));
    EXPECT_NEAR(ownerRight.x(), card->width() - 12, 1);
}
