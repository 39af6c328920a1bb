// The who-am-I plant card under Xvfb with a seeded free draw: the covers and their prices,
// a paid segment reported once, the photo's fallback and the sun label without a level.
#include "domain/games/plant_square_card.h"
#include "presentation/quiz/plant_square_card_state.h"
#include "presentation/shared/plant_variant.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::PlantSquareCardState;
using test::UiHarness;

namespace {

// The card photos and the sun level vary between the tests. Of the fixed values, the category "B"
// comes back as the layer text, and the soil "LM" decides that the icon for L shows and the one
// for S does not.
QVariantMap plantMap(QStringList cardUrls, std::optional<qint64> sunlover)
{
    domain::PlantArgs args;
    args.category = u"B"_qs;
    args.growrate = 2;
    args.shadowtolerance = 2;
    args.moisttolerance_min = 3;
    args.moisttolerance_max = 6;
    args.soiltype = u"LM"_qs;
    // An empty value stays empty on its way into the map; the last test relies on it for a plant
    // without a sun level.
    args.sunlover = sunlover;
    args.height = domain::Number(4);
    args.width = domain::Number(3);
    args.age_max = 60;
    args.frostresistance_min = 4;
    args.frostresistance_max = 8;
    args.image_card_url = std::move(cardUrls);
    return presentation::plantToVariant(domain::Plant(7, u"Elder"_qs, u"Sambucus nigra"_qs, args));
}

class PlantSquareCardTest : public ::testing::Test
{
protected:
    // The candidates in their own order: climate, light and moisture and roots come free.
    void SetUp() override { PlantSquareCardState::install([](int bound) { return bound - 1; }); }
    // install() is static, so the draw set in SetUp would otherwise stay in force for cards made
    // by later tests.
    void TearDown() override { PlantSquareCardState::install({}); }

    // The result is false both when the page fails to load and when the card cannot be found. The
    // card pointer belongs to the page in the harness and must not be used once that harness is
    // gone.
    bool open(UiHarness &ui, const QVariantMap &plant)
    {
        if (!ui.loadPage(u"Hortana.Quiz"_qs, u"PlantSquareGameCard"_qs, {{u"plant"_qs, plant}}, {400, 400})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        card = ui.item(u"plantSquareGameCard"_qs);
        return card != nullptr;
    }
    // A cover that does not exist counts as not covered, so a caller cannot tell a removed cover
    // from a hidden one.
    bool covered(UiHarness &ui, const QString &key)
    {
        QQuickItem *cover = ui.item(u"plantCardCover_"_qs + key);
        return cover && cover->isVisible();
    }

    QQuickItem *card = nullptr;
};

} // namespace

TEST_F(PlantSquareCardTest, TheCardOpensWithItsFreeSegmentsAndEveryOtherUnderItsPrice)
{
    UiHarness ui;
    ASSERT_TRUE(open(ui, plantMap({}, 3)));
    const QStringList free{u"climate"_qs, u"light_moisture"_qs, u"root"_qs};
    for (const domain::PlantCardSegment &segment : domain::plantCardSegments()) {
        // The comparison works both ways: a free segment with a cover fails just as a paid one
        // without it does.
        EXPECT_EQ(covered(ui, segment.key), !free.contains(segment.key)) << segment.key.toStdString();
        if (!free.contains(segment.key)) {
            // The price stands with a minus sign, so a cost of 800 has to read "-800".
            EXPECT_EQ(ui.item(u"plantCardCost_"_qs + segment.key)->property("text").toString(),
                      u"-"_qs + QString::number(segment.cost));
        }
    }
    EXPECT_TRUE(ui.item(u"plantCardClimate"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"sunIcon"_qs)->isVisible());
    ui.screenshot(u"quiz/plant_card_opened"_qs);
}

TEST_F(PlantSquareCardTest, ATapOnACoverUncoversItsSegmentAndReportsItsPriceOnce)
{
    UiHarness ui;
    ASSERT_TRUE(open(ui, plantMap({}, 3)));
    // The signal is named as a string because QQuickItem has no C++ member for it. The spy must
    // exist before the first tap, or that report would be missed.
    QSignalSpy unlocks(card, SIGNAL(unlock(QString, int)));
    // The order of the keys matters: the spy keeps the reports in the order of the taps, so photo
    // is read at index 0 and soiltype at index 4.
    for (const QString &key : {u"photo"_qs, u"layer"_qs, u"size"_qs, u"calendar"_qs, u"soiltype"_qs}) {
        ASSERT_TRUE(ui.click(u"plantCardCoverTap_"_qs + key)) << key.toStdString();
        EXPECT_FALSE(covered(ui, key)) << key.toStdString();
    }
    // Five taps must give five reports. The count is asserted because the lines below read the
    // entries by index.
    ASSERT_EQ(unlocks.size(), 5);
    EXPECT_EQ(unlocks.at(0).at(0).toString(), u"photo"_qs);
    EXPECT_EQ(unlocks.at(0).at(1).toInt(), 800);
    EXPECT_EQ(unlocks.at(4).at(0).toString(), u"soiltype"_qs);
    EXPECT_EQ(unlocks.at(4).at(1).toInt(), 30);
    EXPECT_EQ(ui.item(u"plantCardLayer"_qs)->property("text").toString(), u"B"_qs);
    EXPECT_TRUE(ui.item(u"soilTypeIcon_L"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"soilTypeIcon_S"_qs)->isVisible()) << "a soil the plant does not take shows nothing";

    // An open segment, tapped where its cover was or asked again, reports nothing more; nor
    // does a free one.
    auto *state = card->property("state").value<PlantSquareCardState *>();
    ASSERT_TRUE(state);
    // The first call asks for a paid segment that is already open, the second for one that was
    // free from the start.
    state->unlock(u"photo"_qs);
    state->unlock(u"climate"_qs);
    EXPECT_EQ(unlocks.size(), 5);
    // Here the tap goes through the page instead of the state object, so the uncovered area itself
    // must not report again.
    EXPECT_TRUE(ui.click(u"plantCardSegment_photo"_qs));
    EXPECT_EQ(unlocks.size(), 5);
    ui.screenshot(u"quiz/plant_card_half_uncovered"_qs);
}

TEST_F(PlantSquareCardTest, APlantWithoutACardPhotoShowsItsSmallPictureAtAThirdOfTheWidth)
{
    struct Case
    {
        QStringList cardUrls;
        bool cardPhoto;
    };
    // A list holding an empty address has to count as no card photo, just like an empty list.
    const Case cases[] = {{{}, false}, {{u""_qs}, false}, {{u"https://example.org/card.jpg"_qs}, true}};
    for (const Case &c : cases) {
        // Each case gets a new page, so the photo segment is covered again and its tap works anew.
        UiHarness ui;
        ASSERT_TRUE(open(ui, plantMap(c.cardUrls, 3)));
        ASSERT_TRUE(ui.click(u"plantCardCoverTap_photo"_qs));
        QQuickItem *container = ui.item(u"fadedImageContainer"_qs);
        ASSERT_TRUE(container);
        // The widths below are shares of these 400 pixels: 120 for the small picture and 320 for
        // the card photo.
        EXPECT_EQ(container->width(), 400);
        QQuickItem *small = ui.item(u"fadedSmallImage"_qs);
        QQuickItem *photo = ui.item(u"fadedCardImage"_qs);
        // Exactly one of the two pictures may show in each case.
        EXPECT_EQ(small->isVisible(), !c.cardPhoto) << c.cardUrls.join(u',').toStdString();
        EXPECT_EQ(photo->isVisible(), c.cardPhoto);
        if (!c.cardPhoto)
            EXPECT_DOUBLE_EQ(small->width(), 0.3 * 400);
        else
            EXPECT_DOUBLE_EQ(photo->width(), 0.8 * 400);
    }
}

TEST_F(PlantSquareCardTest, ASunIconPathWithoutADigitGivesNoSunLabel)
{
    // The app's texts in English.
    UiHarness ui;
    // The state is used on its own here, without a page or a draw.
    PlantSquareCardState state;
    state.setPlant(plantMap({}, std::nullopt));
    // Reading a missing key gives an empty string too, so this passes whether the sun entry is
    // empty or absent.
    EXPECT_EQ(state.values().value(u"sun"_qs).toMap().value(u"asset"_qs).toString(), QString());
    EXPECT_EQ(state.values().value(u"sun"_qs).toMap().value(u"tooltip"_qs).toString(), QString());
    // The same object takes a second plant, so its values must be worked out anew rather than kept
    // from the first.
    state.setPlant(plantMap({}, 3));
    EXPECT_EQ(state.values().value(u"sun"_qs).toMap().value(u"tooltip"_qs).toString(), u"Shade"_qs);
}
