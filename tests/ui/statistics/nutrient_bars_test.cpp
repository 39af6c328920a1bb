// The nutrient, harvest-level and pollinator bars as rendered: their texts, how far each bar
// is filled and in which colour.
#include "presentation/statistics/nutrient_bar_texts.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QColor>
#include <gtest/gtest.h>

using hortana::presentation::NutrientBarTexts;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// Puts the bars into a live QML scene and reads them back by object name, so the tests compare
// what is on screen: the text a row shows and the share of its track that the fill covers. Call
// show() first; text() and fill() look items up in the scene it builds.
class StatsNutrientBarsTest : public ::testing::Test
{
protected:
    QQuickItem *show(const QByteArray &body)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {520, 640}))
            return nullptr;
        QString error;
        QQuickItem *scene = statsui::place(ui,
                                           "import QtQuick\nimport Hortana.Statistics\nColumn { x: 16; y: 16; width: 400; "
                                           "spacing: 16; " + body + " }\n",
                                           &error);
        // Reports the QML error without ending the test; the null result lets the caller's
        // ASSERT_NE stop it.
        EXPECT_NE(scene, nullptr) << error.toStdString();
        (void)ui.waitUntilStill();
        return scene;
    }
    QString text(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item ? item->property("text").toString() : QString();
    }
    double fill(const QString &fillName, const QString &trackName) const
    {
        QQuickItem *fillItem = statsui::findItem(ui, fillName);
        QQuickItem *track = statsui::findItem(ui, trackName);
        // A missing item or a track of no width gives -1, which cannot be mistaken for an empty
        // bar's 0.
        return fillItem && track && track->width() > 0 ? fillItem->width() / track->width() : -1;
    }

    UiHarness ui;
};

} // namespace

TEST_F(StatsNutrientBarsTest, LabelledAndTightBarsOfNothingHalfAndDoubleTheNeed)
{
    // The expected shares fix the needs: 1460000 at 200% means 730000 kcal, and 45500 at 50% means
    // 91000 g of carbohydrates. The third component gets 365000 kcal, half of the same need.
    ASSERT_NE(show("NutrientBars { width: parent.width; calories: 1460000; carbohydrates: 45500; fat: 0; protein: 0 }\n"
                   "NutrientBarsTight { width: parent.width; calories: 1460000; carbohydrates: 45500; fat: 0; protein: 0 }\n"
                   "GardenPlantNutrientBars { width: parent.width; calories: 365000; carbohydrates: 91000; barHeight: 4 }"),
              nullptr);
    EXPECT_EQ(text(u"nutrientRowText_calories"_qs), u"Calories: 1460000 kcal (200.0%)"_qs);
    EXPECT_EQ(text(u"nutrientRowText_carbohydrates"_qs), u"Carbohydrates: 45.5 kg (50.0%)"_qs);
    EXPECT_EQ(text(u"nutrientRowText_fat"_qs), u"Fat: 0.0 kg (0.0%)"_qs);
    // The text goes on past 100%, but the fill stops at the full width of its track.
    EXPECT_DOUBLE_EQ(fill(u"nutrientFill_calories"_qs, u"nutrientTrack_calories"_qs), 1.0);
    EXPECT_DOUBLE_EQ(fill(u"nutrientFill_carbohydrates"_qs, u"nutrientTrack_carbohydrates"_qs), 0.5);
    EXPECT_DOUBLE_EQ(fill(u"nutrientFill_fat"_qs, u"nutrientTrack_fat"_qs), 0.0);

    // The tight form drops the amount and writes the percentage without decimals.
    EXPECT_EQ(text(u"tightText_carbohydrates"_qs), u"Carbohydrates 50%"_qs);
    EXPECT_EQ(text(u"tightText_protein"_qs), u"Protein 0%"_qs);
    EXPECT_DOUBLE_EQ(fill(u"tightFill_carbohydrates"_qs, u"tightBar_carbohydrates"_qs), 0.5);
    EXPECT_DOUBLE_EQ(fill(u"tightFill_calories"_qs, u"tightBar_calories"_qs), 1.0);

    // The thin bars: each in its nutrient's one colour, protein light blue.
    QQuickItem *thin = statsui::findItem(ui, u"thinBar_protein"_qs);
    // The markup sets no protein for the third component, yet its bar must still be there.
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(thin->property("lowColor").value<QColor>(), QColor(0x03, 0xA9, 0xF4));
    EXPECT_EQ(thin->property("fullColor").value<QColor>(), QColor(0x03, 0xA9, 0xF4));
    EXPECT_DOUBLE_EQ(statsui::findItem(ui, u"thinBar_calories"_qs)->property("fraction").toDouble(), 0.5);
    ui.screenshot(u"nutrient_bars"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(StatsNutrientBarsTest, HarvestLevelsColourTheirBlocksAndTheBeeWritesOneDecimal)
{
    ASSERT_NE(show("HarvestLevelBar { objectName: 'three'; level: 3 }\n"
                   "PollinatorBeeOverlay { nectar: 2; pollen: 0 }"),
              nullptr);
    const QColor grey(0xE0, 0xE0, 0xE0);
    // Level 3 colours blocks 0 to 2 red, orange and yellow and leaves 3 and 4 grey: a coloured
    // block's shade depends on its own place, not on the level reached.
    const QList<QColor> three{QColor(0xF4, 0x43, 0x36), QColor(0xFF, 0x98, 0x00), QColor(0xFF, 0xEB, 0x3B), grey, grey};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(statsui::findItem(ui, u"harvestBlock%1"_qs.arg(i))->property("color").value<QColor>(), three[i]) << i;
    for (const QVariant &block : NutrientBarTexts::harvestBlockColors(0))
        EXPECT_EQ(block.value<QColor>(), grey);
    // At level 5 the last block turns green, a colour the level 3 bar above has no block for.
    EXPECT_EQ(NutrientBarTexts::harvestBlockColors(5).last().value<QColor>(), QColor(0x4C, 0xAF, 0x50));
    // The whole numbers 2 and 0 still get one decimal, and a zero is written out, not left blank.
    EXPECT_EQ(text(u"nectarFigure"_qs), u"2.0N"_qs);
    EXPECT_EQ(text(u"pollenFigure"_qs), u"0.0P"_qs);
    ui.screenshot(u"harvest_level_and_bee"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
