// The planning panels drawn for a sample garden: the value and occupied-space bars by their
// pixels, the yield panel's dual bars and details dialog, the money strip with and without
// animals, the blossom flower's petals, and the carousel's chevrons, dots and paging.
#include "domain/core/db_failure.h"
#include "presentation/panels/money_animals.h"
#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/garden_plant_set.h"
#include "../statistics/statistics_ui_fixture.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using hortana::presentation::GardenHandle;
using hortana::presentation::GardenPlantSet;
using hortana::presentation::MoneyAnimals;
using hortana::test::UiHarness;
namespace domain = hortana::domain;
namespace statsui = hortana::test::statsui;

namespace {

// Takes the list by value and rebuilds each plant from an edited copy of its fields, so the
// caller's list keeps its own statuses. The whole list gets the one status, which is how the tests
// below make a garden without a living plant.
QList<domain::GardenPlant> withStatus(QList<domain::GardenPlant> plants, domain::PlantStatus status)
{
    for (domain::GardenPlant &plant : plants) {
        domain::GardenPlant::Fields f = plant.fields();
        f.plantStatus = status;
        plant = domain::GardenPlant(f);
    }
    return plants;
}

// Lets the fixture's garden helper build the garden first and then replaces only its size, so all
// other fields stay as that helper set them.
domain::Garden sizedGarden(QList<domain::GardenPlant> plants, qint64 size)
{
    domain::Garden::Fields f = statsui::garden(std::move(plants)).fields();
    f.size = size;
    return domain::Garden(f);
}

// Holds one window per test. A test calls show() to place its panels, then finds them by object
// name and reads their properties or pixels; show() can run more than once in a test if the
// earlier scene is deleted first.
class PlanningPanelsTest : public ::testing::Test
{
protected:
    // An empty Item page gives the window something to hold before show() places a scene in it. A
    // failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 900})) << ui.errors().join(u'\n').toStdString();
    }
    // The loader is set through a static function and would outlast this fixture, so an empty one
    // replaces it and no later test meets a lambda left by an earlier one.
    void TearDown() override { MoneyAnimals::setLoaderForTests({}); }

    // `body` inside a white 860-wide column of the window, with `garden` as its garden.
    QQuickItem *show(const QByteArray &body, const domain::Garden &garden)
    {
        // A panel in `body` has the Column as its parent and the Rectangle as its grandparent,
        // which is why the tests bind to parent.parent.garden and parent.parent.plants. Both start
        // as null, so panels are created without data and must react when it arrives.
        const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nimport Hortana.Statistics\nimport Hortana.Panels\n"
                               "Rectangle { color: 'white'; width: 900; height: 900\n"
                               "  property GardenHandle garden: null\n"
                               "  property GardenPlantSet plants: null\n"
                               "  Column { x: 20; y: 20; width: 860; spacing: 12\n"
                               + body + "\n  }\n}\n";
        QString error;
        QQuickItem *scene = statsui::place(ui, qml, &error);
        // The fatal ASSERT macros need a function returning void, so a failure is recorded here
        // and null returned. Callers must assert on the result before using the scene.
        EXPECT_NE(scene, nullptr) << error.toStdString();
        if (!scene)
            return nullptr;
        // The garden is set once the scene exists, and the bindings in `body` pick it up through
        // the property change. `handle` then stands for the latest scene only.
        handle = new GardenHandle(garden, scene);
        scene->setProperty("garden", QVariant::fromValue<QObject *>(handle));
        // Bindings and layout need rendered frames to take effect, so sizes and pixels are not
        // read straight after the property is set.
        UiHarness::waitForFrames(ui.window(), 2);
        return scene;
    }
    // Searches the whole window, so it suits names that occur once in the scene. For parts
    // repeated in several bars or carousels, search inside the one item with visualChild instead.
    QQuickItem *find(const QString &name) const { return statsui::findItem(ui, name); }
    QColor pixelAt(QQuickItem *item, QPointF at)
    {
        // The grabbed image is measured in device pixels while items use logical ones, hence the
        // scaling. The first item in the column sits at 20,20, so its point 3,9 is scene point
        // 23,29, and at a ratio of 2 that is image pixel 46,58. Each call grabs a new frame.
        const QImage frame = ui.window()->grabWindow();
        const qreal ratio = frame.devicePixelRatio();
        const QPointF scene = item->mapToScene(at);
        return frame.pixelColor(int(scene.x() * ratio), int(scene.y() * ratio));
    }

    UiHarness ui;
    GardenHandle *handle = nullptr;
};

} // namespace

TEST_F(PlanningPanelsTest, ValueAndOccupiedBarsFillByShareInTheirColours)
{
    // The bars cover a value below its maximum, one above it, and a maximum of 0, where no share
    // can be worked out. The two upright bars differ only in value, 30 against 70, to show that
    // the colour depends on the share.
    QQuickItem *scene = show("HorizontalValueBar { objectName: 'empty'; value: 20; maximum: 0 }\n"
                             "HorizontalValueBar { objectName: 'over'; value: 150; maximum: 100 }\n"
                             "HorizontalValueBar { objectName: 'third'; value: 30; maximum: 100 }\n"
                             "VerticalBarWithTooltip { objectName: 'orange'; value: 30; maximum: 100 }\n"
                             "VerticalBarWithTooltip { objectName: 'red'; value: 70; maximum: 100 }\n"
                             "VerticalBarWithTooltip { objectName: 'none'; value: 70; maximum: 0 }\n",
                             statsui::garden({}));
    ASSERT_NE(scene, nullptr);
    ui.screenshot(u"panels/value_bars"_qs);
    // One probed point in the bar's own coordinates and the exact colour expected there. Points
    // keep clear of edges, where smoothing would blend two colours and break an exact comparison.
    struct Case
    {
        const char *bar;
        QPointF probe;
        QColor colour;
    };
    // The red bar is probed at both ends: 70 of 100 must colour the point at y 97 yet leave the
    // grey track at y 3, so the fill rises from the bottom. The upright bar with maximum 0 shows
    // the track even at y 97. Lying bars are probed near the left, except the overfull one, whose
    // darker green is read at x 56.
    for (const Case &c : std::vector<Case>{{"empty", {3, 9}, QColor(0x9E, 0x9E, 0x9E)},
                                           {"over", {56, 9}, QColor(0x2E, 0x7D, 0x32)},
                                           {"third", {3, 9}, QColor(0x43, 0xA0, 0x47)},
                                           {"orange", {11, 97}, QColor(0xFF, 0xA7, 0x26)},
                                           {"red", {11, 97}, QColor(0xEF, 0x53, 0x50)},
                                           {"red", {11, 3}, QColor(0xE0, 0xE0, 0xE0)},
                                           {"none", {11, 97}, QColor(0xE0, 0xE0, 0xE0)}}) {
        QQuickItem *bar = find(QString::fromLatin1(c.bar));
        ASSERT_NE(bar, nullptr) << c.bar;
        EXPECT_EQ(pixelAt(bar, c.probe), c.colour) << c.bar << " at " << c.probe.x() << "," << c.probe.y();
    }
    // Every lying bar has a text of this name; the search through the window is expected to meet
    // the first bar's, with value 20.
    EXPECT_EQ(statsui::findItem(ui, u"horizontalValueText"_qs)->property("text").toString(), u"20 m²"_qs)
        << "a bar without a reference still reads its value";
    // Here the search starts at the bar itself, since the name alone would not tell the three
    // texts apart. The text shows the full 150 although the maximum is 100.
    QQuickItem *over = find(u"over"_qs);
    EXPECT_EQ(UiHarness::visualChild(over, u"horizontalValueText"_qs)->property("text").toString(), u"150 m²"_qs);
}

TEST_F(PlanningPanelsTest, TheSelfSufficiencyPanelTakesNoSpaceWithoutLivingPlantsAndCountsAGivenListAsItIs)
{
    // With every sample plant dead, whatever a panel counts can only come from dead plants.
    const auto dead = withStatus(statsui::sampleGarden(), domain::PlantStatus::dead);
    // The two panels differ in their input: one gets a garden and picks the living plants itself,
    // the other gets a plant set and takes all of it. The second stays without data until `plants`
    // is set below.
    QQuickItem *scene = show("GardenSelfSufficiencyPanel { objectName: 'fromGarden'; width: 300; garden: parent.parent.garden }\n"
                             "GardenSelfSufficiencyPanel { objectName: 'fromList'; width: 300; plants: parent.parent.plants }\n",
                             statsui::garden(dead));
    ASSERT_NE(scene, nullptr);
    QQuickItem *fromGarden = find(u"fromGarden"_qs);
    // The scene fixes the width at 300, so the implicit size is what tells whether the panel asks
    // for room.
    EXPECT_EQ(fromGarden->width() * 0 + fromGarden->implicitWidth(), 0.0);
    EXPECT_EQ(fromGarden->implicitHeight(), 0.0);
    EXPECT_FALSE(fromGarden->isVisible());
    auto *list = new GardenPlantSet(dead, scene);
    scene->setProperty("plants", QVariant::fromValue<QObject *>(list));
    QQuickItem *fromList = find(u"fromList"_qs);
    // The list is set after the frames that show() waited for, so the panel's reaction is polled
    // for. Height is part of the condition because a panel can be visible before its content has a
    // size.
    ASSERT_TRUE(UiHarness::waitFor([&] { return fromList->isVisible() && fromList->implicitHeight() > 0; }));
    EXPECT_GT(fromList->property("sums").toMap().value(u"carbohydrates"_qs).toDouble(), 0.0)
        << "the dead ones of a list count";
}

TEST_F(PlanningPanelsTest, TheYieldPanelSplitsItsBarsAndOpensItsDetails)
{
    QQuickItem *scene = show("GardenYieldPanel { objectName: 'yield'; width: 760; height: 100; garden: parent.parent.garden }\n",
                             sizedGarden(statsui::sampleGarden(), 2000));
    ASSERT_NE(scene, nullptr);
    ui.screenshot(u"panels/yield"_qs);
    const QVariantMap figures = find(u"yield"_qs)->property("figures").toMap();
    ASSERT_TRUE(figures.value(u"hasPlants"_qs).toBool());
    // Each bar's two weights are parts of a thousand. 1001 is accepted for two halves that both
    // round up, as 333.5 and 666.5 become 334 and 667; 0 is a bar with nothing in it.
    for (const QVariant &row : figures.value(u"bars"_qs).toList()) {
        const QVariantMap bar = row.toMap();
        const int fruit = bar.value(u"fruitWeight"_qs).toInt();
        const int milk = bar.value(u"milkWeight"_qs).toInt();
        EXPECT_TRUE(fruit + milk == 1000 || fruit + milk == 1001 || fruit + milk == 0) << bar.value(u"key"_qs).toString().toStdString();
    }
    QQuickItem *fat = find(u"dualBarFruit_fat"_qs);
    ASSERT_NE(fat, nullptr);
    EXPECT_GT(fat->width(), 0.0);
    QQuickItem *fatMilk = find(u"dualBarMilk_fat"_qs);
    ASSERT_NE(fatMilk, nullptr);
    // The parts stand in the ratio of their weights.
    const QVariantMap fatRow = figures.value(u"bars"_qs).toList().at(2).toMap();
    // The row is taken by position, index 2, and must remain the fat row for this to compare like
    // with like. A fruit weight of 250 would mean a quarter of the drawn width; the tolerance of
    // 0.01 covers rounding to whole weights and pixels.
    EXPECT_NEAR(fat->width() / (fat->width() + fatMilk->width()),
                fatRow.value(u"fruitWeight"_qs).toDouble() / 1000.0, 0.01);
    EXPECT_EQ(fat->property("color").value<QColor>(), QColor(0xFF, 0x7E, 0x75));

    QQuickItem *bars = find(u"yieldNutrientBars"_qs);
    ASSERT_TRUE(ui.click(bars));
    // The dialog opens in answer to the click, so it is waited for rather than looked up at once.
    QObject *dialog = ui.waitForPopup(u"nutrientDetailsDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), u"Nutrient details"_qs);
    ui.screenshot(u"panels/yield_details"_qs);
    // The dialog must show the panel's own figures. The honey amount is compared exactly, so a
    // value worked out again with different rounding would fail.
    const QVariantMap shown = dialog->property("figures").toMap();
    EXPECT_EQ(shown.value(u"honeyKg"_qs).toDouble(), figures.value(u"honeyKg"_qs).toDouble());
    ASSERT_TRUE(ui.click(u"nutrientDetailsClose"_qs));
    // Closing takes time as well; the popups must settle before the lookup below can show that the
    // dialog has gone.
    EXPECT_TRUE(ui.settlePopups());
    EXPECT_EQ(ui.openPopup(u"nutrientDetailsDialog"_qs), nullptr);
}

TEST_F(PlanningPanelsTest, PanelsWithoutLivingPlantsSaySoAndTheFlowerPanelShowsItsEmptyFigures)
{
    // Ideas are plants not yet in the ground. Like the dead ones above they must not count as
    // living, though the garden's list is not empty.
    const auto ideas = withStatus(statsui::sampleGarden(), domain::PlantStatus::idea);
    QQuickItem *scene = show("GardenYieldPanel { objectName: 'yield'; width: 760; garden: parent.parent.garden }\n"
                             "GardenMoneyPanel { objectName: 'money'; width: 760; garden: parent.parent.garden }\n"
                             "GardenFirewoodPanel { objectName: 'firewood'; width: 760; garden: parent.parent.garden }\n"
                             "GardenFlowerHoneyPanel { objectName: 'flower'; width: 760; garden: parent.parent.garden }\n",
                             statsui::garden(ideas));
    ASSERT_NE(scene, nullptr);
    ui.screenshot(u"panels/empty"_qs);
    // Each panel names its empty label differently, so one scene can hold them all and a failure
    // tells which panel it was.
    for (const char *empty : {"yieldPanelEmpty", "moneyPanelEmpty", "firewoodPanelEmpty"}) {
        QQuickItem *label = find(QString::fromLatin1(empty));
        ASSERT_NE(label, nullptr) << empty;
        EXPECT_TRUE(label->isVisible()) << empty;
        EXPECT_EQ(label->property("text").toString(), u"No plants available"_qs);
    }
    EXPECT_FALSE(find(u"firewoodSelfSufficiency"_qs)->isVisible()) << "not even the heating block";
    // The flower panel has no empty label: it stays and shows zeros, with no petals and a honey
    // badge of 0.00 kg.
    EXPECT_EQ(find(u"blossomFlower"_qs)->property("petalCount").toInt(), 0);
    QQuickItem *honey = find(u"honeyBadge"_qs);
    EXPECT_EQ(honey->property("rating").toString(), u"0.00 kg"_qs);
}

TEST_F(PlanningPanelsTest, TheMoneyStripHasItsPartsAndTheAnimalsOnlyWhenTheyEarn)
{
    struct Answer
    {
        bool fails;
        double revenue;
    };
    // An empty list and a failed load must both leave the strip without an animal segment, while
    // 500 must add one.
    for (const Answer answer : {Answer{false, 0.0}, Answer{false, 500.0}, Answer{true, 0.0}}) {
        // The loader is set before show(), because the panel starts its load once it has a garden
        // and would otherwise not use this one.
        MoneyAnimals::setLoaderForTests([answer](qint64) -> QCoro::Task<domain::Result<QList<domain::GardenAnimal>>> {
            if (answer.fails)
                co_return domain::fail<domain::UnexpectedFailure>();
            QList<domain::GardenAnimal> animals;
            if (answer.revenue > 0) {
                // One hen with one product. A unit value of 1.0 makes the yearly amount equal the
                // revenue, so 500 units earn 500.
                domain::AnimalProduct eggs;
                eggs.type = u"eggs"_qs;
                eggs.amountPerYear = answer.revenue;
                eggs.valuePerUnit = 1.0;
                domain::Animal hen;
                hen.products = {eggs};
                domain::GardenAnimal kept;
                kept.animal = hen;
                animals.append(kept);
            }
            co_return animals;
        });
        QQuickItem *scene = show("GardenMoneyPanel { objectName: 'money'; width: 760; garden: parent.parent.garden }\n",
                                 statsui::garden(statsui::sampleGarden()));
        ASSERT_NE(scene, nullptr);
        QQuickItem *panel = find(u"money"_qs);
        auto *animals = panel->findChild<MoneyAnimals *>();
        ASSERT_NE(animals, nullptr);
        // Only the rounds that succeed wait for loaded(). A failed load is given the two frames
        // below and then judged by what the strip shows.
        if (!answer.fails) {
            ASSERT_TRUE(UiHarness::waitFor([&] { return animals->loaded(); }));
        }
        UiHarness::waitForFrames(ui.window(), 2);
        const bool earns = answer.revenue > 0;
        EXPECT_EQ(find(u"moneySegment_tANIMALS"_qs) != nullptr, earns) << answer.revenue;
        // The wood segment is expected in every round, so a failed animal load must not take the
        // rest of the strip with it.
        EXPECT_NE(find(u"moneySegment_tWOOD"_qs), nullptr);
        if (earns)
            ui.screenshot(u"panels/money_with_animals"_qs);
        // The next round uses the same object names, so this scene must be gone first or a lookup
        // could return its items. A plain delete takes effect at once.
        delete scene;
    }
}

TEST_F(PlanningPanelsTest, AnAnimalLoadThatEndsAfterThePanelIsGoneIsDropped)
{
    // Both flags are shared with the loader's coroutine, which may still be running when the test
    // body has ended, for instance after a failed assertion.
    auto release = std::make_shared<bool>(false);
    auto answered = std::make_shared<bool>(false);
    // A coroutine lambda keeps its captures in the closure and not in its own frame, so the
    // closure must live until the load has ended. The loader therefore stays set until the wait
    // below is over. Sleeping in short steps returns control to the event loop, which lets the
    // test go on while the load hangs.
    MoneyAnimals::setLoaderForTests([release, answered](qint64) -> QCoro::Task<domain::Result<QList<domain::GardenAnimal>>> {
        while (!*release)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        *answered = true;
        co_return QList<domain::GardenAnimal>();
    });
    QQuickItem *scene = show("GardenMoneyPanel { objectName: 'money'; width: 760; garden: parent.parent.garden }\n",
                             statsui::garden(statsui::sampleGarden()));
    ASSERT_NE(scene, nullptr);
    // The order matters: the scene goes while the load is still held back, and only then is it
    // released, so the answer is bound to arrive after the panel's end.
    delete scene;
    *release = true;
    ASSERT_TRUE(UiHarness::waitFor([&] { return *answered; }));
    // Nothing to assert beyond the answer arriving: writing to the gone panel would crash.
    SUCCEED();
}

TEST_F(PlanningPanelsTest, TheCarouselPagesByChevronsAndKeysWithItsDotsFollowing)
{
    // The carousel named `five` holds three panels, so its last index is 2. The other two have one
    // panel and none. The Components may be declared after their use, since QML ids are visible
    // throughout the document.
    QQuickItem *scene = show("PanelCarousel { objectName: 'five'; width: 600; height: 110\n"
                             "  panels: [a, b, c] }\n"
                             "PanelCarousel { objectName: 'one'; width: 600; height: 110; panels: [a] }\n"
                             "PanelCarousel { objectName: 'none'; width: 600; height: 110; panels: [] }\n"
                             "Component { id: a; Rectangle { color: '#BBDEFB' } }\n"
                             "Component { id: b; Rectangle { color: '#C8E6C9' } }\n"
                             "Component { id: c; Rectangle { color: '#FFE0B2' } }\n",
                             statsui::garden(statsui::sampleGarden()));
    ASSERT_NE(scene, nullptr);
    ui.screenshot(u"panels/carousel_first"_qs);
    QQuickItem *five = find(u"five"_qs);
    // Looks inside the given carousel because all three use the same part names. A button that
    // does not exist and one that is hidden both count as not shown.
    const auto chevron = [&](QQuickItem *carousel, const char *name) {
        QQuickItem *button = UiHarness::visualChild(carousel, QString::fromLatin1(name));
        return button && button->isVisible();
    };
    EXPECT_FALSE(chevron(five, "panelCarouselPrevious"));
    EXPECT_TRUE(chevron(five, "panelCarouselNext"));
    // Page 1 already exists while page 0 is current, drawn fainter and slightly smaller. The same
    // item is followed below as it becomes the current page.
    QQuickItem *second = UiHarness::visualChild(five, u"panelCarouselPage_1"_qs);
    ASSERT_NE(second, nullptr) << "the neighbour peeks in";
    EXPECT_DOUBLE_EQ(second->opacity(), 0.7);
    EXPECT_DOUBLE_EQ(second->scale(), 0.95);

    ASSERT_TRUE(ui.click(UiHarness::visualChild(five, u"panelCarouselNext"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return five->property("currentIndex").toInt() == 1; }));
    // The index changes before the movement ends. Position is only measured once opacity and scale
    // have reached exactly 1 and the carousel reports itself settled, otherwise the page could be
    // caught on its way.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return second->opacity() == 1.0 && second->scale() == 1.0 && five->property("settled").toBool();
    }));
    // The page in view stands in the middle, its neighbours peeking in at both sides.
    EXPECT_NEAR(second->mapToItem(five, QPointF(second->width() / 2, 0)).x(), five->width() / 2, 1.0);
    ui.screenshot(u"panels/carousel_second"_qs);
    EXPECT_TRUE(chevron(five, "panelCarouselPrevious"));
    // The current page's dot is the darker of the two; the dot of the page just left has gone back
    // to the lighter colour.
    EXPECT_EQ(UiHarness::visualChild(five, u"panelCarouselDot_1"_qs)->property("color").value<QColor>(), QColor(0x8D, 0x6E, 0x63));
    EXPECT_EQ(UiHarness::visualChild(five, u"panelCarouselDot_0"_qs)->property("color").value<QColor>(), QColor(0xBC, 0xAA, 0xA4));

    // Key presses go to the item with active focus, so the carousel needs it before the arrow keys
    // can page.
    five->forceActiveFocus();
    ui.key(Qt::Key_Right);
    ASSERT_TRUE(UiHarness::waitFor([&] { return five->property("currentIndex").toInt() == 2; }));
    EXPECT_FALSE(chevron(five, "panelCarouselNext")) << "none past the last page";
    // A further Right on the last page must leave the index at 2. The Left that follows then has
    // to reach 1, which it would not if the extra press had been counted.
    ui.key(Qt::Key_Right);
    EXPECT_EQ(five->property("currentIndex").toInt(), 2);
    ui.key(Qt::Key_Left);
    ASSERT_TRUE(UiHarness::waitFor([&] { return five->property("currentIndex").toInt() == 1; }));

    // A single page has its one dot but no chevrons, as there is nowhere to go.
    QQuickItem *one = find(u"one"_qs);
    EXPECT_FALSE(chevron(one, "panelCarouselPrevious"));
    EXPECT_FALSE(chevron(one, "panelCarouselNext"));
    EXPECT_NE(UiHarness::visualChild(one, u"panelCarouselDot_0"_qs), nullptr);
    EXPECT_EQ(UiHarness::visualChild(one, u"panelCarouselDot_1"_qs), nullptr);
    QQuickItem *none = find(u"none"_qs);
    EXPECT_FALSE(chevron(none, "panelCarouselNext"));
    // With no panels the row of dots still exists but is hidden, so this checks visibility rather
    // than absence.
    EXPECT_FALSE(UiHarness::visualChild(none, u"panelCarouselDots"_qs)->isVisible());
}

TEST_F(PlanningPanelsTest, TheFivePanelsOfASampleGardenAtTwoWidths)
{
    // Runs the same scene narrow and wide, so layout trouble that shows at only one width is
    // caught. Only the yield panel is given a height; the others size themselves.
    for (const int width : {420, 860}) {
        const QByteArray w = QByteArray::number(width);
        QQuickItem *scene = show("GardenSelfSufficiencyPanel { width: " + w + "; garden: parent.parent.garden }\n"
                                 "GardenFlowerHoneyPanel { width: " + w + "; garden: parent.parent.garden }\n"
                                 "GardenYieldPanel { width: " + w + "; height: 100; garden: parent.parent.garden }\n"
                                 "GardenMoneyPanel { width: " + w + "; garden: parent.parent.garden }\n"
                                 "GardenFirewoodPanel { width: " + w + "; garden: parent.parent.garden; showSelfSufficiency: false }\n",
                                 sizedGarden(statsui::sampleGarden(), 2000));
        ASSERT_NE(scene, nullptr);
        EXPECT_GT(find(u"blossomFlower"_qs)->property("petalCount").toInt(), 5);
        ui.screenshot(u"panels/all_%1"_qs.arg(width));
        // Warnings raised while the panels load or lay out fail the test even if the picture looks
        // right.
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        delete scene;
    }
}
