// The pruning guide: its three card lists by category (any other category the general one),
// the bodies the guide keeps word for word, and the page's three tabs, each listing its cards
// closed until one is opened.
#include "presentation/pruning/tree_care_guide.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using presentation::TreeCareCard;
using presentation::TreeCareGuide;

TEST(TreeCareGuideTest, EachCategoryHasItsCardsAndAnyOtherTheGeneralOnes)
{
    struct Case
    {
        const char *category;
        qsizetype cards;
        const char *firstTitle;
        const char *lastTitle;
    };
    // The last three rows fall back to the general list: an empty name, a name that differs from a
    // known one by its capital letter, and an unknown one. The match is therefore case-sensitive.
    const Case cases[] = {
        {"general", 4, "Allgemeine Hinweise", "Wo?"},
        {"young", 13, "0. Hinweis", "12. Endkontolle, Foto machen und Feiern"},
        {"old", 8, "0. Hinweis", "7.  Endkontolle, Foto machen und Feiern"},
        {"", 4, "Allgemeine Hinweise", "Wo?"},
        {"Young", 4, "Allgemeine Hinweise", "Wo?"},
        {"shrubs", 4, "Allgemeine Hinweise", "Wo?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        const QList<TreeCareCard> cards = TreeCareGuide::cards(QString::fromUtf8(c.category));
        // A wrong count must end the test here, because first() and last() may not be called on an
        // empty list.
        ASSERT_EQ(cards.size(), c.cards);
        EXPECT_EQ(cards.first().title, QString::fromUtf8(c.firstTitle));
        EXPECT_EQ(cards.last().title, QString::fromUtf8(c.lastTitle));
        for (const TreeCareCard &card : cards) {
            EXPECT_FALSE(card.text.isEmpty()) << card.title.toStdString();
            // No card of the guide carries a picture, whichever list it comes from.
            EXPECT_FALSE(card.image.has_value()) << card.title.toStdString();
        }
        // steps() must give one entry for each card, and it must fall back to the general list for
        // the same names as cards() does.
        EXPECT_EQ(TreeCareGuide::steps(QString::fromUtf8(c.category)).size(), c.cards);
    }
}

TEST(TreeCareGuideTest, TheBodiesKeptWordForWordAreTheGuidesOwn)
{
    const QList<TreeCareCard> young = TreeCareGuide::cards(u"young"_qs);
    const QList<TreeCareCard> old = TreeCareGuide::cards(u"old"_qs);
    // The sizes are asserted before the lists are indexed. Both lists begin with a card numbered
    // 0, so an index equals the number in the title: young[4] is the card "4. SM & LA wählen".
    ASSERT_EQ(young.size(), 13);
    ASSERT_EQ(old.size(), 8);
    EXPECT_EQ(young[4].title, u"4. SM & LA wählen");
    // The whole body is compared, with its line breaks and the blanks before them. Trimming or
    // joining lines in the guide would break these comparisons.
    EXPECT_EQ(young[4].text, u"1. Stammmitte wählen.\n2. 4 Leitäste auswählen.\nLeitastbasen sollten einen Höhenversatz "
                             "von 5-25cm zueinander haben.\n");
    EXPECT_EQ(young[5].title, u"5. Schlitzäste in SM");
    EXPECT_EQ(young[5].text, u"1. Schlitzast erkennen (<spitzer als 33°) \na) bei Wunddurchmesser kliner als 5cm "
                             "entfernen, \nb) sonst umwandeln (Winkelschnitt, Sägeschnitt) \n");
    EXPECT_EQ(old[6].title, u"6. Baum mit der Teleskopschere bearbeiten");
    EXPECT_EQ(old[6].text, u"Herunterhängendes Fruchtholz in schlecht erreichbaren Astpartien auf waagerechtes "
                           "Fruchtholz ableiten. Zu dichte Astpartien auslichten. \n");
    // Titles with their own blanks.
    EXPECT_EQ(young[9].title, u"9. Endkontrolle der Leitäste ");
    EXPECT_EQ(old[3].title, u"3. Schnitt beginnen: Stammverlängerung/-mitte ");
    // Bodies told by content keep every number they state.
    EXPECT_TRUE(young[1].text.contains(u"50 cm"_qs));
    // The general, first young and last old bodies are not pinned word for word, so their wording
    // may change as long as the measures stay in them.
    EXPECT_TRUE(old[7].text.contains(u"10 cm"_qs) && old[7].text.contains(u"25 cm"_qs));
    EXPECT_TRUE(TreeCareGuide::cards(u"general"_qs)[3].text.contains(u"33 %"_qs));
}

// The page: the title, three tabs in the order general, young, old, each with its cards, the
// tab bar and the pager following each other, and a card that opens on its text.
TEST(TreeCarePageTest, ThreeTabsListTheirCardsClosedUntilOneIsOpened)
{
    // The page is built anew at a wide and at a narrow size, so the same names, counts and clicks
    // have to work in both.
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        SCOPED_TRACE(size.width());
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Pruning"_qs, u"TreeCarePage"_qs, {}, size)) << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.waitForItem(u"treeCareTabs"_qs));
        EXPECT_EQ(ui.item(u"treeCareTitle"_qs)->property("text").toString(), u"Pruning guide");
        // Each tab is looked up by its category but compared by its shown text, which ties the
        // three names to the right labels.
        QStringList tabs;
        for (const char *category : {"general", "young", "old"})
            tabs << ui.item(u"treeCareTab_%1"_qs.arg(QLatin1String(category)))->property("text").toString();
        EXPECT_EQ(tabs, (QStringList{u"General"_qs, u"Young trees"_qs, u"Old trees"_qs}));
        QQuickItem *swipe = ui.item(u"treeCareSwipe"_qs);
        ASSERT_NE(swipe, nullptr);
        // The counts 4, 13 and 8 are those of TreeCareGuide::cards() in the first test. A card
        // added to the guide changes both places.
        EXPECT_EQ(ui.item(u"treeCareSteps_general"_qs)->property("count").toInt(), 4);
        EXPECT_EQ(ui.item(u"treeCareSteps_young"_qs)->property("count").toInt(), 13);
        EXPECT_EQ(ui.item(u"treeCareSteps_old"_qs)->property("count").toInt(), 8);
        (void)ui.waitUntilStill();
        ui.screenshot(u"tree-care-general-%1"_qs.arg(size.width()));

        ASSERT_TRUE(ui.click(u"treeCareTab_young"_qs));
        // The pager moves after the click and not necessarily at once, hence the wait. Its indices
        // follow the tabs: general 0, young 1, old 2.
        EXPECT_TRUE(UiHarness::waitFor([&] { return swipe->property("currentIndex").toInt() == 1; }));
        (void)ui.waitUntilStill();
        // This is the entry at index 4 of the young list, so the text expected after opening is
        // the start of the body of "4. SM & LA wählen".
        QQuickItem *card = ui.item(u"treeCareCard_young_4"_qs);
        ASSERT_NE(card, nullptr);
        // The parts are searched inside this card rather than on the page, where other cards may
        // hold parts of the same name.
        QQuickItem *tile = UiHarness::visualChild(card, u"treeCareTile"_qs);
        QQuickItem *body = UiHarness::visualChild(card, u"treeCareText"_qs);
        ASSERT_TRUE(tile && body);
        EXPECT_FALSE(body->isVisible()) << "cards start closed";
        ASSERT_TRUE(ui.click(UiHarness::visualChild(tile, u"expansionTileHeader"_qs)));
        // Visible alone is not enough, since a card that has begun to open may still have a body
        // without height.
        EXPECT_TRUE(UiHarness::waitFor([&] { return body->isVisible() && body->height() > 0; }));
        EXPECT_TRUE(body->property("text").toString().startsWith(u"1. Stammmitte wählen."_qs));
        (void)ui.waitUntilStill();
        ui.screenshot(u"tree-care-young-%1"_qs.arg(size.width()));

        ASSERT_TRUE(ui.click(u"treeCareTab_old"_qs));
        // This time the pager goes from 1 to 2, so the tab bar is also tried from a page other
        // than the first.
        EXPECT_TRUE(UiHarness::waitFor([&] { return swipe->property("currentIndex").toInt() == 2; }));
        // Errors are read last, after both tab changes and the opened card, so that warnings from
        // any of these steps count as well.
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

} // namespace
} // namespace hortana::test
