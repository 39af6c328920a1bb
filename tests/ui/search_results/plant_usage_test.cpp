// The information cards of a plant's details: the rating shown only with both its picture
// and value, a card without a text left out (a dash when it has a rating), and the four use
// cards with the hazards behind a blank line.
#include "presentation/shared/plant_variant.h"
#include "ui/search_results/search_results_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using namespace hortana;
using test::UiHarness;

namespace {

// Builds information cards in a test window and reads back what they show. One test places
// hand-written InfoCard elements in a column through place(); the other turns a domain plant into
// a variant map and loads the whole PlantUsage page with it. In both, in() finds a part by the
// card's object name first and the part's name second. A page must be loaded and settled before
// anything is looked up, because the lookups return null for parts that do not exist yet.
class PlantUsageTest : public ::testing::Test
{
protected:
    QQuickItem *place(const QByteArray &body)
    {
        // An empty Item page comes first because place() sets its QML into the harness's loaded
        // page. The body is wrapped in a Column of the same 430 px width, so the cards stand below
        // each other.
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {430, 900}))
            return nullptr;
        QString error;
        QQuickItem *root = test::statsui::place(ui,
                                                "import QtQuick\nimport Hortana.PlantDetails\n"
                                                "Column { width: 430; spacing: 8\n" + body + "\n}\n",
                                                &error);
        // A body that fails to build is reported with its QML error here, yet the null root is
        // still returned. Callers therefore assert on the result before they look up cards.
        EXPECT_NE(root, nullptr) << error.toStdString();
        (void)ui.waitUntilStill();
        return root;
    }
    QQuickItem *in(const QString &card, const QString &name) const
    {
        // The cards share their inner object names, such as infoCardText, so a search of the whole
        // page could find another card's part. The result is null when either the card or the part
        // is missing.
        QQuickItem *found = ui.item(card);
        return found ? UiHarness::visualChild(found, name) : nullptr;
    }
    UiHarness ui;
};

} // namespace

TEST_F(PlantUsageTest, TheRatingNeedsPictureAndValueAndAMissingTextShowsADashOrHidesTheCard)
{
    // The first card leaves text and ratingValue unset, while the second sets both to an empty
    // string. That difference decides whether a rating counts as given.
    ASSERT_NE(place("InfoCard { objectName: \"pictureOnly\"; titleKey: \"tHABITAT\"; ratingImage: \"assets/images/mouth.png\" }\n"
                    "InfoCard { objectName: \"emptyValue\"; titleKey: \"tHABITAT\"; text: \"\"; ratingImage: \"assets/images/mouth.png\"; ratingValue: \"\" }\n"
                    "InfoCard { objectName: \"valueOnly\"; titleKey: \"tHABITAT\"; text: \"Wald\"; ratingValue: \"4\" }\n"),
              nullptr);
    // Neither a text nor a rating: no card at all, rather than one that reads "Unknown".
    EXPECT_FALSE(ui.item(u"pictureOnly"_qs)->isVisible());
    EXPECT_TRUE(in(u"emptyValue"_qs, u"infoCardRatingImage"_qs)->isVisible()) << "an empty rating text counts as given";
    EXPECT_EQ(in(u"emptyValue"_qs, u"infoCardText"_qs)->property("text").toString(), u"–"_qs) << "a rating without a text";
    EXPECT_FALSE(in(u"valueOnly"_qs, u"infoCardRating"_qs)->isVisible());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantUsageTest, TheUseCardsShowRatingsAndTheHazardsOpenOnDemand)
{
    // Only the edible and medicinal uses get ratings, and only the medicinal one a text. The
    // other-use card thus shows the case with neither.
    domain::PlantArgs args;
    args.edibility_rating_zd = 4;
    args.medicine_rating_zd = 2;
    args.medicine_text = u"Tee gegen Husten"_qs;
    args.hazards = u"Samen giftig"_qs;
    args.poison_parts = u"Samen"_qs;
    const QVariantMap plant = presentation::plantToVariant(domain::Plant(3, u"Holunder"_qs, u"Sambucus nigra"_qs, args));
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDetails"_qs, u"PlantUsage"_qs, {{u"plant"_qs, plant}}, {430, 900}))
        << ui.errors().join(u'\n').toStdString();
    (void)ui.waitUntilStill();

    // Without an edible text: title, rating and pictures, no text.
    EXPECT_EQ(in(u"edibleCard"_qs, u"infoCardRating"_qs)->property("text").toString(), u"4"_qs);
    EXPECT_EQ(in(u"edibleCard"_qs, u"infoCardText"_qs)->property("text").toString(), QString());
    EXPECT_EQ(in(u"otherUseCard"_qs, u"infoCardRating"_qs)->property("text").toString(), QString());
    EXPECT_TRUE(in(u"otherUseCard"_qs, u"infoCardRatingImage"_qs)->isVisible());
    EXPECT_EQ(in(u"medicinalCard"_qs, u"infoCardText"_qs)->property("text").toString(), u"Tee gegen Husten"_qs);

    // The expandable text keeps two values apart: its full text and shownText, the part on
    // display. Checking shownText before and after the click proves that the link reveals the
    // hazard.
    QQuickItem *hazards = in(u"hazardsCard"_qs, u"infoCardText"_qs);
    EXPECT_EQ(in(u"hazardsCard"_qs, u"infoCardRating"_qs)->property("text").toString(), u"Samen"_qs);
    EXPECT_FALSE(hazards->property("shownText").toString().contains(u"Samen giftig"_qs));
    // The link is searched for inside the hazards text, so that the click cannot open another
    // card's text.
    QQuickItem *more = UiHarness::visualChild(hazards, u"expandableLink"_qs);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->property("text").toString(), u"Show more"_qs);
    ui.screenshot(u"plant_usage_430"_qs);
    ASSERT_TRUE(ui.click(more));
    EXPECT_TRUE(UiHarness::waitFor([&] { return hazards->property("shownText").toString().contains(u"Samen giftig"_qs); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
