// The canvas planner page under Xvfb, in German: the garden it was opened for, the app
// bar's title, buttons, menu and shortcuts, the size dialog, the page's drops, moves and
// undo, and a page opened again starting empty.
#include "ui/statistics/statistics_ui_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"
#include "presentation/core/user_photo_picker.h"
#include "presentation/planner/garden_canvas_fix.h"
#include "presentation/planner/garden_planning_page_state.h"
#include "presentation/planner/placed_element_ref.h"
#include "services/planning/plant_type.h"
#include "support/fake_scheduler.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::CanvasPlan;
using presentation::GardenCanvasFix;
using presentation::GardenPlanningPageState;
using presentation::PlacedElementRef;
using presentation::SnackBars;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// Four plants of different categories and growth types, so the page should list four garden
// plants. Valid indexes run from 0 to 3, and the history test relies on index 9 lying outside
// them.
domain::Garden plannedGarden()
{
    const domain::Plant apple = statsui::plant(101, u"Apfel"_qs, [](domain::PlantArgs &a) {
        a.category = u"A1"_qs;
        a.growtype = u"B"_qs;
    });
    const domain::Plant mint = statsui::plant(102, u"Minze"_qs, [](domain::PlantArgs &a) {
        a.category = u"E"_qs;
        a.growtype = u"PP"_qs;
    });
    const domain::Plant pear = statsui::plant(103, u"Birne"_qs, [](domain::PlantArgs &a) {
        a.category = u"B2"_qs;
        a.growtype = u"B"_qs;
        a.width = 4.0;
    });
    const domain::Plant sage = statsui::plant(104, u"Salbei"_qs, [](domain::PlantArgs &a) {
        a.category = u"E"_qs;
        a.growtype = u"P"_qs;
    });
    return statsui::garden({
        statsui::gardenPlant(1, apple,
                             [](domain::GardenPlant::Fields &f) {
                                 f.variant = u"Boskoop"_qs;
                                 // Counted back from today, so the plant stays about three years
                                 // old whenever the test runs.
                                 f.germYear = QDate::currentDate().year() - 3;
                             }),
        statsui::gardenPlant(2, mint),
        statsui::gardenPlant(3, pear,
                             [](domain::GardenPlant::Fields &f) {
                                 // The hedge case carries a length and no diameter, unlike the
                                 // plants that keep the helper's defaults.
                                 f.diameter = std::nullopt;
                                 f.isHedge = true;
                                 f.hedgeLength = 12.0;
                             }),
        statsui::gardenPlant(4, sage),
    });
}

// Opens the page anew for each test, with a recording snack bar queue and a garden lookup that
// knows one garden. The tests act through the UI or on the page state, then check the plan, the
// canvas or both.
class GardenPlanningPageScene : public ::testing::Test
{
protected:
    // The queue and the garden lookup have to be in place before open(), because the page asks for
    // its garden while it loads.
    void SetUp() override
    {
        queue = std::make_shared<app::SnackBarQueue>(std::make_shared<test::FakeScheduler>());
        // The signal also comes when no bar is current, and those changes are skipped, so the size
        // of shown is a count of messages. The queue is the context object too, which ends the
        // connection with it.
        QObject::connect(queue.get(), &app::SnackBarQueue::currentChanged, queue.get(), [this] {
            if (queue->current())
                shown.append({queue->current()->text, queue->current()->durationMs});
        });
        SnackBars::install(queue, nullptr, nullptr);
        // Answers only for id 12, the id open() puts into the page's arguments. The two have to
        // change together, otherwise the page finds no garden.
        GardenPlanningPageState::install([](qint64 id) -> std::optional<domain::Garden> {
            if (id == 12)
                return plannedGarden();
            return std::nullopt;
        });
        open();
    }
    // Both installs are static and would outlive the fixture, so they are taken back before the
    // next test sets up its own.
    void TearDown() override
    {
        GardenPlanningPageState::install(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
    }

    // Loads the page and fetches every pointer again, so a test may call it a second time and then
    // look at the new page. It returns void because the ASSERT macros need that. A fatal failure
    // during SetUp keeps the test body from running.
    void open()
    {
        const QVariantMap garden{{u"id"_qs, 12}, {u"name"_qs, u"Mein Garten"_qs}, {u"type"_qs, u"garden"_qs}};
        ASSERT_TRUE(ui.loadPage(u"Hortana.Planner"_qs, u"GardenPlanningPage"_qs, {{u"garden"_qs, garden}}, {1000, 760}))
            << ui.errors().join(u'\n').toStdString();
        page = ui.item(u"gardenPlanningPage"_qs);
        ASSERT_TRUE(page);
        state = page->property("pageState").value<GardenPlanningPageState *>();
        canvas = qobject_cast<GardenCanvasFix *>(ui.item(u"gardenCanvas"_qs));
        ASSERT_TRUE(state && canvas);
        plan = state->plan();
        // Clicks are aimed at positions on screen, so the tests start only once the page has
        // stopped moving.
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }

    // The payload for entry 0 of the plant types, for tests where it does not matter which element
    // is placed.
    static QVariant tree() { return GardenPlanningPageState::typeData(0); }

    // Gives false for a field that is not there, so the caller's ASSERT_TRUE reports it instead of
    // the test crashing on a null item.
    bool typeInto(const char *field, const QString &text)
    {
        QQuickItem *item = ui.item(QString::fromLatin1(field));
        return item && ui.type(item, text);
    }

    // The language is fixed because the tests compare German texts, such as the title and the
    // loading message.
    UiHarness ui{u"de"_qs};
    std::shared_ptr<app::SnackBarQueue> queue;
    QList<std::pair<QString, int>> shown;
    // None of these four pointers is owned here. They belong to the page loaded last and are set
    // anew by open().
    QQuickItem *page = nullptr;
    GardenPlanningPageState *state = nullptr;
    GardenCanvasFix *canvas = nullptr;
    CanvasPlan *plan = nullptr;
};

TEST_F(GardenPlanningPageScene, AFreshPageIsAnEmpty500MetreCanvasNamedAfterItsGarden)
{
    EXPECT_EQ(ui.item(u"gardenPlanningTitle"_qs)->property("text").toString(), u"Gartenplanung – Mein Garten"_qs);
    EXPECT_EQ(ui.item(u"gardenPlanningAppBar"_qs)->height(), 120);
    // At the 40 pixels a metre expected for a small garden, 500 metres would need 20000 pixels.
    // The canvas is expected at 3000 instead, which is 6 pixels a metre.
    EXPECT_EQ(canvas->canvasWidth(), 3000.0);
    EXPECT_EQ(canvas->canvasHeight(), 3000.0);
    EXPECT_EQ(plan->elementCount(), 0);
    EXPECT_EQ(state->gardenPlants().size(), 4);
    // Undo and redo on an empty history must do nothing. The index of -1 below means that no
    // snapshot exists, so the clicks have not recorded one either.
    ASSERT_TRUE(ui.click(u"gardenPlanningUndo"_qs));
    ASSERT_TRUE(ui.click(u"gardenPlanningRedo"_qs));
    EXPECT_EQ(plan->elementCount(), 0);
    EXPECT_EQ(plan->history().currentIndex(), -1);
    ui.screenshot(u"planner/page_fresh"_qs);
}

// 55 by 30 metres at 40 pixels a metre gives 2200 by 1200. The element keeps its pixels, not its
// metres: x 1500 was 250 metres at 6 pixels a metre and is 37.5 metres afterwards.
TEST_F(GardenPlanningPageScene, NewWith55By30KeepsPixelPositionsOnA2200By1200Canvas)
{
    state->addElement(tree(), {1500, 900});
    ASSERT_TRUE(ui.click(u"gardenPlanningNew"_qs));
    ASSERT_TRUE(ui.waitForPopup(u"gardenSizeDialog"_qs));
    ui.screenshot(u"planner/page_size_dialog"_qs);
    ASSERT_TRUE(typeInto("gardenSizeWidth", u"55"_qs));
    ASSERT_TRUE(typeInto("gardenSizeHeight", u"30"_qs));
    ASSERT_TRUE(ui.click(u"gardenSizeConfirm"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return canvas->canvasWidth() == 2200.0; }));
    EXPECT_EQ(canvas->canvasHeight(), 1200.0);
    EXPECT_EQ(canvas->pixelsPerMeter(), 40.0);
    ASSERT_EQ(plan->elementCount(), 1);
    EXPECT_EQ(plan->elements().first()->position(), QPointF(1500, 900));
}

TEST_F(GardenPlanningPageScene, TheSizeDialogStartsAt500AndFallsBackTo500ForWhatItCannotRead)
{
    struct Case
    {
        QString width;
        QString height;
        double expectedWidth;
        double expectedHeight;
    };
    // An empty string leaves that field untouched, so its 500 is the dialog's starting value. A
    // decimal comma, a negative number, zero and infinity each fall back to 500, and they do so
    // per field: 12.5 is kept beside an untouched height.
    const Case cases[] = {
        {u"12.5"_qs, u""_qs, 12.5, 500},
        {u"12,5"_qs, u"-3"_qs, 500, 500},
        {u"0"_qs, u"inf"_qs, 500, 500},
        {u"7"_qs, u"40.25"_qs, 7, 40.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width.toStdString() + " x " + c.height.toStdString());
        // A size unlike 500 is set first, so a 500 found afterwards can only come from the dialog.
        // It also shows that the dialog does not start from the current size.
        state->setGardenSize(1, 1);
        ASSERT_TRUE(ui.click(u"gardenPlanningNew"_qs));
        ASSERT_TRUE(ui.waitForPopup(u"gardenSizeDialog"_qs));
        if (!c.width.isEmpty()) {
            ASSERT_TRUE(typeInto("gardenSizeWidth", c.width));
        }
        if (!c.height.isEmpty()) {
            ASSERT_TRUE(typeInto("gardenSizeHeight", c.height));
        }
        ASSERT_TRUE(ui.click(u"gardenSizeConfirm"_qs));
        ASSERT_TRUE(ui.settlePopups());
        EXPECT_EQ(state->gardenWidth(), c.expectedWidth);
        EXPECT_EQ(state->gardenHeight(), c.expectedHeight);
    }

    // Three outcomes can be told apart here: 1 if cancelling works, 20 if the typed value was
    // taken, 500 if the dialog's starting value was.
    state->setGardenSize(1, 1);
    ASSERT_TRUE(ui.click(u"gardenPlanningNew"_qs));
    ASSERT_TRUE(ui.waitForPopup(u"gardenSizeDialog"_qs));
    ASSERT_TRUE(typeInto("gardenSizeWidth", u"20"_qs));
    ASSERT_TRUE(ui.click(u"gardenSizeCancel"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(state->gardenWidth(), 1.0) << "cancelling changes nothing";
}

TEST_F(GardenPlanningPageScene, LoadSaysItIsNotBuiltForFourSecondsAndSaveAndExportChangeNothing)
{
    state->addElement(tree(), {100, 100});
    // Taken after the element was added, so that only the actions below could move it.
    const qsizetype historyIndex = plan->history().currentIndex();
    ASSERT_TRUE(ui.click(u"gardenPlanningLoad"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.first().first, u"Laden noch nicht implementiert"_qs);
    // The duration is read from the queue entry in milliseconds, so the test does not have to wait
    // four seconds.
    EXPECT_EQ(shown.first().second, 4000);

    ASSERT_TRUE(ui.click(u"gardenPlanningSave"_qs));
    // Save is tried from the app bar above and again from the menu. The menu is opened anew for
    // each entry because choosing one closes it.
    for (const char *entry : {"gardenPlanningMenu_save", "gardenPlanningMenu_export"}) {
        ASSERT_TRUE(ui.click(u"gardenPlanningMenu"_qs));
        ASSERT_TRUE(ui.waitForPopup(u"gardenPlanningMenuList"_qs));
        if (QString::fromLatin1(entry).endsWith(u"save"_qs))
            ui.screenshot(u"planner/page_menu"_qs);
        ASSERT_TRUE(ui.click(QString::fromLatin1(entry)));
        ASSERT_TRUE(ui.settlePopups());
    }
    EXPECT_EQ(shown.size(), 1) << "nothing else was said";
    EXPECT_TRUE(ui.openPopupNames().isEmpty());
    EXPECT_EQ(plan->elementCount(), 1);
    EXPECT_EQ(plan->history().currentIndex(), historyIndex);
}

TEST_F(GardenPlanningPageScene, TheCategoriesSwitchFlipsItsIconAndThePlantIconsCategoryBoxes)
{
    // Uses a plant of the garden instead of tree(), since the category box belongs to the plant's
    // icon.
    state->addElement(GardenPlanningPageState::plantData(0), {100, 100});
    QQuickItem *button = ui.item(u"gardenPlanningCategories"_qs);
    EXPECT_EQ(button->property("glyph").toString(), u"info_outline"_qs);
    // The box may not exist yet, so the lookup is checked for null before its visibility is asked.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"categoryBox"_qs) && ui.item(u"categoryBox"_qs)->isVisible(); }));
    ASSERT_TRUE(ui.click(button));
    EXPECT_EQ(button->property("glyph").toString(), u"info"_qs);
    EXPECT_FALSE(ui.item(u"categoryBox"_qs)->isVisible());
    ASSERT_TRUE(ui.click(button));
    EXPECT_EQ(button->property("glyph").toString(), u"info_outline"_qs);
    EXPECT_TRUE(ui.item(u"categoryBox"_qs)->isVisible());
}

TEST_F(GardenPlanningPageScene, DropsMovesAndUndoFollowThePlansHistory)
{
    // As the drop target does: a snapshot, then the page's operation.
    const auto drop = [&](const QVariant &data, QPointF at) {
        plan->record();
        state->addElement(data, at);
    };
    drop(GardenPlanningPageState::plantData(0), {100, 100});
    drop(GardenPlanningPageState::plantData(0), {100, 100});
    ASSERT_EQ(plan->elementCount(), 2);
    // Compares pointers: dropping the same plant twice has to create two separate elements that
    // share one plant.
    EXPECT_NE(plan->elements()[0], plan->elements()[1]) << "two elements of one plant";
    EXPECT_EQ(plan->elements()[0]->plant(), plan->elements()[1]->plant());

    // The reference is taken before the move and kept, because the move puts another element in
    // its place. That makes the second move below a move of something no longer in the plan.
    const QVariant second = QVariant::fromValue(PlacedElementRef{plan->elements()[1]});
    // One snapshot comes from the explicit record() and one from moveElement(), hence before + 2.
    // The later move has no record() in front of it and adds one more, hence before + 3.
    const qsizetype before = plan->history().currentIndex();
    plan->record();
    state->moveElement(second, {300, 200});
    EXPECT_EQ(plan->history().currentIndex(), before + 2) << "a move records two snapshots";
    EXPECT_EQ(plan->elements()[0]->position(), QPointF(100, 100));
    EXPECT_EQ(plan->elements()[1]->position(), QPointF(300, 200));
    // The moved element is gone from the plan: a second move of it changes nothing, records still.
    state->moveElement(second, {500, 500});
    EXPECT_EQ(plan->elements()[1]->position(), QPointF(300, 200));
    EXPECT_EQ(plan->history().currentIndex(), before + 3);

    // Foreign data and drops while a tool is chosen add nothing.
    drop(QVariant(u"text"_qs), {10, 10});
    // The right shape for a plant, but index 9 is past the garden's four plants.
    drop(QVariantMap{{u"kind"_qs, u"plant"_qs}, {u"index"_qs, 9}}, {10, 10});
    EXPECT_EQ(plan->elementCount(), 2);
    state->setSelectedTool(u"brush"_qs);
    // Read after the tool is chosen, and addElement() is then called directly. Going through
    // drop() would record a snapshot of its own and hide whether the page did.
    const qsizetype withTool = plan->history().currentIndex();
    state->addElement(tree(), {10, 10});
    EXPECT_EQ(plan->elementCount(), 2);
    EXPECT_EQ(plan->history().currentIndex(), withTool) << "with a tool chosen the page records nothing";
    state->setSelectedTool({});

    // Ctrl+Z walks back to the empty canvas, Ctrl+Y forward again.
    for (int i = 0; i < 20; ++i)
        ui.key(Qt::Key_Z, Qt::ControlModifier);
    // Twenty presses are more than the snapshots recorded above, so the surplus ones also show
    // that undo stops at the oldest state.
    EXPECT_EQ(plan->elementCount(), 0);
    ui.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(plan->elementCount(), 1);
    ASSERT_TRUE(ui.click(u"gardenPlanningUndo"_qs));
    EXPECT_EQ(plan->elementCount(), 0);
}

TEST_F(GardenPlanningPageScene, APickedPictureBecomesTheBackgroundAndACancelledPickChangesNothing)
{
    // The folder is deleted when this object goes, so it has to live as long as the page may read
    // the picture.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"plan.png"_qs);
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path));
    // The backend captures this by reference, so changing it later changes what the next pick
    // returns without installing a new backend.
    std::optional<QString> answer = path;
    int picks = 0;
    presentation::UserPhotoPicker::install(presentation::UserPhotoPicker::Backend{
        [&answer, &picks]() -> QCoro::Task<std::optional<QString>> {
            ++picks;
            co_return answer;
        },
        [](const QString &) -> std::optional<QString> { return std::nullopt; }});
    const auto pickFromMenu = [&] {
        ASSERT_TRUE(ui.click(u"gardenPlanningMenu"_qs));
        ASSERT_TRUE(ui.waitForPopup(u"gardenPlanningMenuList"_qs));
        ASSERT_TRUE(ui.click(u"gardenPlanningMenu_background"_qs));
        ASSERT_TRUE(ui.settlePopups());
    };
    const qsizetype historyIndex = plan->history().currentIndex();
    pickFromMenu();
    EXPECT_TRUE(UiHarness::waitFor([&] { return state->backgroundSource() == QUrl::fromLocalFile(path); }));
    // The source address alone would not show that anything was painted. A frame is awaited before
    // each grab, and the pixel sampled lies below the 120 pixel app bar.
    EXPECT_TRUE(UiHarness::waitFor([&] {
        UiHarness::waitForFrames(ui.window(), 1);
        return ui.window()->grabWindow().pixelColor(300, 400).rgb() == QColor(Qt::red).rgb();
    }));
    EXPECT_EQ(plan->history().currentIndex(), historyIndex) << "the background is not part of the history";

    answer = std::nullopt;
    pickFromMenu();
    // The picker answered "nothing chosen" and the page has drawn what it made of it.
    ASSERT_TRUE(UiHarness::waitFor([&] { return picks == 2; }));
    ui.waitUntilDrawn();
    EXPECT_EQ(state->backgroundSource(), QUrl::fromLocalFile(path));
    // The backend refers to this test's local variables, so it is removed before they go out of
    // scope.
    presentation::UserPhotoPicker::install(std::nullopt);
}

// Each key press multiplies or divides the zoom by 1.2: 1 becomes 1.2, then 1 again, then about
// 0.8333. The tolerance allows for rounding.
TEST_F(GardenPlanningPageScene, PlusAndMinusZoom)
{
    ui.key(Qt::Key_Plus);
    EXPECT_NEAR(canvas->zoom(), 1.2, 1e-5);
    ui.key(Qt::Key_Minus);
    ui.key(Qt::Key_Minus);
    EXPECT_NEAR(canvas->zoom(), 1 / 1.2, 1e-5);
}

// Elements, size and zoom are all moved off their defaults first, so a page that kept any of them
// would be noticed. The checks read the new page because open() replaces the pointers.
TEST_F(GardenPlanningPageScene, APageOpenedAgainStartsEmptyAt500By500)
{
    state->addElement(tree(), {100, 100});
    state->setGardenSize(55, 30);
    canvas->setZoom(3);
    open();
    EXPECT_EQ(plan->elementCount(), 0);
    EXPECT_EQ(state->gardenWidth(), 500.0);
    EXPECT_EQ(canvas->canvasWidth(), 3000.0);
    EXPECT_EQ(canvas->zoom(), 1.0);
}

} // namespace
