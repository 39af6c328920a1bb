// A plant row's auto-scroll under a fake clock: a step every 4 s, the bounce at the
// ends, no step while dragged, and the 10 s pause after a card is touched.
#include "presentation/statistics/carousel_auto_scroller.h"
#include "statistics_ui_fixture.h"

#include <gtest/gtest.h>

using hortana::presentation::CarouselAutoScroller;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

class StatsPlantCarouselTest : public ::testing::Test
{
protected:
    // A row of `cards` cards in a window 600 wide.
    CarouselAutoScroller *row(int cards)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {600, 260}))
            return nullptr;
        QString error;
        const QByteArray qml = "import QtQuick\nimport Hortana.Statistics\n"
                               "GrowTypeCarousel { objectName: 'row'; x: 0; y: 20; width: 600; height: 208\n"
                               "  items: Array.from({length: " + QByteArray::number(cards) + "}, (_, i) => ({caption: 'Apfel ' + (i + 1),"
                               " picture: 'assets/images/fruit.png'}))\n"
                               "  Component.onCompleted: scroller.fakeClock = true }\n";
        rowItem = statsui::place(ui, qml, &error);
        EXPECT_NE(rowItem, nullptr) << error.toStdString();
        if (!rowItem)
            return nullptr;
        auto *scroller = rowItem->property("scroller").value<CarouselAutoScroller *>();
        list = rowItem->property("list").value<QQuickItem *>();
        UiHarness::waitFor([&] { return scroller->ticking(); });
        return scroller;
    }

    double offset() const { return list->property("contentX").toDouble(); }

    UiHarness ui;
    QQuickItem *rowItem = nullptr;
    QQuickItem *list = nullptr;
};

} // namespace

TEST_F(StatsPlantCarouselTest, StepsEveryFourSecondsAndBouncesAtTheEnd)
{
    // 8 cards: 8 + 8 × 140 + 7 × 12 + 8 = 1220 wide, so the extent is 620: four steps fit.
    CarouselAutoScroller *scroller = row(8);
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(scroller->ticking());
    EXPECT_EQ(offset(), 0.0);

    scroller->advance(3999);
    EXPECT_EQ(scroller->index(), 0) << "no step before 4 s";
    QList<double> targets;
    for (int i = 0; i < 7; ++i) {
        scroller->advance(i == 0 ? 1 : 4000);
        targets.append(scroller->lastTarget());
    }
    // 152, 304, 456, 608; then 760 passes the end: back from index 4.
    EXPECT_EQ(targets, (QList<double>{152, 304, 456, 608, 456, 304, 152}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return offset() == 152.0; }));
    EXPECT_FALSE(ui.screenshot(u"stats_carousel_row"_qs).isEmpty());
    scroller->advance(8000);
    EXPECT_EQ(scroller->lastTarget(), 152.0) << "0 is passed over: the row turns at index 0";
    EXPECT_EQ(scroller->direction(), 1);
}

TEST_F(StatsPlantCarouselTest, ARowThatFitsAlternatesWithoutMoving)
{
    CarouselAutoScroller *scroller = row(3);
    ASSERT_NE(scroller, nullptr);
    QList<double> targets;
    for (int i = 0; i < 4; ++i) {
        scroller->advance(4000);
        targets.append(scroller->lastTarget());
    }
    EXPECT_EQ(targets, (QList<double>{-152, 152, -152, 152}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return offset() == 0.0; }));
}

TEST_F(StatsPlantCarouselTest, DragAndCardTouchPauseTheRow)
{
    CarouselAutoScroller *scroller = row(8);
    ASSERT_NE(scroller, nullptr);
    scroller->setUserScrolling(true);
    scroller->advance(8000);
    EXPECT_EQ(scroller->index(), 0) << "no step while the user drags";
    scroller->setUserScrolling(false);
    scroller->advance(4000);
    EXPECT_EQ(scroller->index(), 1);

    // A touch on a card holds the row for 10 s.
    QQuickItem *card = statsui::findItem(ui, u"carouselCard1"_qs);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ui.click(card));
    ASSERT_TRUE(scroller->pausedForOverlay());
    scroller->advance(9999);
    EXPECT_EQ(scroller->index(), 1);
    EXPECT_TRUE(scroller->pausedForOverlay());
    scroller->advance(1);
    EXPECT_FALSE(scroller->pausedForOverlay());
    // The next tick after the release steps on from the stored index.
    scroller->advance(4000);
    EXPECT_EQ(scroller->index(), 2);

    // Autoplay off stops the ticks; on again starts the 4 s over.
    rowItem->setProperty("autoplay", false);
    EXPECT_FALSE(scroller->ticking());
    scroller->advance(20000);
    EXPECT_EQ(scroller->index(), 2);
    rowItem->setProperty("autoplay", true);
    scroller->advance(3999);
    EXPECT_EQ(scroller->index(), 2);
    scroller->advance(1);
    EXPECT_EQ(scroller->index(), 3);
}
