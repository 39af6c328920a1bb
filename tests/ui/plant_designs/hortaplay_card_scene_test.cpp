// The Hortaplay card drawn under Xvfb: sized by its window as the largest 3 : 5 card in a
// box of 0.8 × 0.6 of the window, its items drawn (none cut off at the card's edge), the
// month row's dimmed fruit, the pH bar and an empty category.
#include "plant_designs_fixture.h"
#include "plant_designs_scene_fixture.h"
#include "presentation/shared/plant_variant.h"
#include "support/ui_harness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace hortana;
using hortana::test::UiHarness;
namespace pd = hortana::test::plantdesigns;
using Args = domain::PlantArgs;

namespace {

// Both tests load the popup through show() and then read the drawn items from the scene with
// face() and cell(). Nothing may be read before show() has returned true, because until then the
// items can be absent or have no width yet.
class HortaplayCardSceneTest : public pd::CardSceneTest
{
protected:
    // Returns false when the page does not load, the card gets no size or its pictures do not
    // settle. Callers assert on it, since they use the pointers from face() and cell() right
    // afterwards.
    bool show(const domain::Plant &plant, QSize window)
    {
        if (!ui.loadPage(u"Hortana.PlantDesigns"_qs, u"HortaplayCardPopup"_qs,
                         {{u"plant"_qs, presentation::plantToVariant(plant)}}, window))
            return false;
        // The order matters: the name cell must exist before the face's width is read, and the
        // pictures are waited for only once the card has a size.
        return UiHarness::waitFor([this] { return cell(u"name"_qs) != nullptr && face()->width() > 0; })
               && picturesSettled();
    }
};

} // namespace

TEST_F(HortaplayCardSceneTest, TheCardIsTheLargestThreeToFiveInItsBoxAndKeepsItsProportionOnANarrowWindow)
{
    struct Case
    {
        QSize window;
        // For 1280 × 800 the box is 1024 × 480, and 480 × 0.6 = 288 fits its width. For 320 × 800
        // it is 256 × 480, where 288 would be too wide, so the width 256 gives a height of 426.67.
        // For 1280 × 400 the box's height of 240 gives 144.
        double width; // the card's; its height is width / 0.6
    };
    // 1280 × 800 and 600 × 800: the box's height (480) decides; 320 wide: the box's width (256).
    const Case cases[] = {{{1280, 800}, 288}, {{600, 800}, 288}, {{320, 800}, 256}, {{1280, 400}, 144}};
    const domain::Plant apple = pd::seedPlants().first().plant;
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.width() << "x" << c.window.height());
        ASSERT_TRUE(show(apple, c.window)) << ui.errors().join(u'\n').toStdString();
        // Fetched anew after each load, so no pointer from the previous window's page is used.
        QQuickItem *card = face();
        EXPECT_NEAR(card->width(), c.width, 0.01);
        EXPECT_NEAR(card->height(), c.width / 0.6, 0.01);
        // The centre is compared in scene coordinates, so offsets of the card's parents count too.
        // Half a pixel is allowed for rounding.
        const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
        EXPECT_NEAR(centre.x(), c.window.width() / 2.0, 0.5);
        EXPECT_NEAR(centre.y(), c.window.height() / 2.0, 0.5);
        EXPECT_FALSE(card->clip()) << "items set beyond the card's edge show whole";
        EXPECT_EQ(card->property("elements").toList().size(), 70);
        EXPECT_TRUE(ui.items(u"cardElementHit"_qs).isEmpty()) << "a face that takes no taps makes no tap areas";
        ui.screenshot(u"hortaplay_card_%1x%2"_qs.arg(c.window.width()).arg(c.window.height()));
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(HortaplayCardSceneTest, FruitUnderABlossomIsDimmedThePhBarHasItsStepsAndAnEmptyCategoryShowsNothing)
{
    const domain::Plant plant = pd::plant([](Args &a) {
        // The months overlap in 3 and 6 only: slot 7 has fruit without a blossom and slot 4 a
        // blossom without fruit, so dimmed, full and missing fruit all occur on one card.
        a.blossom_months = u"3,4,5,6"_qs;
        a.harvestmonth_fruit = u"3,6,7"_qs;
        a.phvalue_min = domain::Number(5);
        a.phvalue_max = domain::Number(8);
        a.category = QString();
        a.spikes = a.evergreen = a.hedge = true;
    });
    ASSERT_TRUE(show(plant, {1280, 800})) << ui.errors().join(u'\n').toStdString();
    const std::pair<int, double> fruit[] = {{3, 0.65}, {6, 0.65}, {7, 1.0}};
    for (const auto &[slot, opacity] : fruit) {
        QQuickItem *item = cell(u"fruitSlot"_qs + QString::number(slot));
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->opacity(), opacity, 1e-9) << "slot " << slot;
        EXPECT_GT(item->height(), 0) << "slot " << slot << " draws its picture";
    }
    EXPECT_EQ(cell(u"fruitSlot4"_qs), nullptr) << "no fruit, no picture";
    // Three pH steps from 5 to 8 at 15 pixels each; the height is in pixels and does not scale
    // with the card.
    EXPECT_DOUBLE_EQ(cell(u"phBar"_qs)->height(), 45);
    EXPECT_EQ(cell(u"layer"_qs), nullptr) << "an empty category shows no letter";
    // The text is read from the cell's visual child named cardText, so the check covers what the
    // item shows and not only the table's row. Spikes put the angle brackets round the name,
    // evergreen makes it green.
    QQuickItem *name = UiHarness::visualChild(cell(u"name"_qs), u"cardText"_qs);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), u"<Apfel>"_qs);
    EXPECT_EQ(name->property("color").value<QColor>(), QColor::fromRgba(0xFF2E7D32));
    ui.screenshot(u"hortaplay_card_marks"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}
