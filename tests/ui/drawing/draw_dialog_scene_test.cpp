// The draw dialog on the garden map as a user goes through it: the pencil's type dialog,
// the link dialogs with the garden's vision, plants and groups, the draw method and the
// preset shape form, up to the drawing or the shape waiting for its tap.
#include "application/layer/draw_controller.h"
#include "presentation/drawing/draw_dialog_flow.h"
#include "presentation/drawing/map_draw_layer_state.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include <QFile>
#include <QSignalSpy>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::application::DrawController;
using hortana::domain::DrawModeType;
using hortana::domain::Json;
using hortana::test::UiHarness;

namespace {

// Walks the draw dialogs with simulated clicks while the flow's data comes from lambdas that SetUp
// installs and that read this fixture's members. A test fills vision or catalogue, calls openMap,
// which also sets controller, then openTypeDialog, and from there picks one named item per dialog.
// The outcome is read from the DrawController and the map state, not only from what is on screen.
class DrawDialogSceneTest : public GardenMapSceneFixture
{
protected:
    void SetUp() override
    {
        GardenMapSceneFixture::SetUp();
        QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/garden_vision_rows.json"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with empty
        // visionRows.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        visionRows = Json::parse(file.readAll().toStdString());
        DrawDialogFlow::Backend backend;
        // The lambdas read the members when the flow calls them, so a test can set its data after
        // SetUp has installed the backend.
        backend.visionRow = [this](qint64) -> QCoro::Task<std::optional<Json>> { co_return vision; };
        backend.catalogue = [this]() -> QCoro::Task<QList<hortana::domain::Plant>> { co_return catalogue; };
        // The group list stays empty, which is what leads the group link to its "no groups" alert.
        backend.groups = [] { return QList<hortana::domain::GardenPlantGroup>(); };
        backend.loadGroups = [](qint64) -> QCoro::Task<void> { co_return; };
        DrawDialogFlow::install(backend);
    }
    void TearDown() override
    {
        GardenMapSceneFixture::TearDown();
        // The installed lambdas hold this fixture's pointer, so they must be removed before the
        // fixture is destroyed. The scene is torn down first, with its backend still in place.
        DrawDialogFlow::install(std::nullopt);
    }

    void openMap(QList<hortana::domain::GardenPlant> plants = {})
    {
        // An empty list means "one default plant", so a garden without plants cannot be opened
        // through this helper.
        if (plants.isEmpty())
            plants = {gardenPlant({.id = 1, .points = {{50.0003, 10.0004}}})};
        // Tall enough for the whole type list without scrolling.
        open(garden(7, plants), {900, 1000});
        ASSERT_TRUE(map->moveTo(50.0, 10.0, 19.0));
        settle();
        // Set only here: a test that reads controller must have called openMap first.
        controller = &state->drawController();
    }
    // Clicks an item of the open dialog and waits for the dialogs to settle.
    void choose(const char *name)
    {
        // The item may belong to a dialog that is still opening, so it is waited for before the
        // click. A failed ASSERT leaves only this helper and the test body goes on, so the first
        // reported failure is the one to read.
        ASSERT_TRUE(ui->waitForItem(QString::fromLatin1(name))) << name;
        ASSERT_TRUE(ui->click(QString::fromLatin1(name))) << name;
        ASSERT_TRUE(ui->settlePopups());
    }
    void openTypeDialog()
    {
        ASSERT_TRUE(ui->click(u"drawPencil"_qs));
        ASSERT_TRUE(ui->settlePopups());
        ASSERT_TRUE(ui->openPopup(u"drawTypeChoice"_qs));
    }
    // ASSERT macros return without a value and so cannot stand in a function with a result. This
    // one uses EXPECT and hands back the popup, so that the caller's ASSERT_TRUE can end the test.
    [[nodiscard]] QObject *popup(const char *name) const
    {
        EXPECT_TRUE(ui->waitForPopup(QString::fromLatin1(name), 10000)) << name;
        return ui->openPopup(QString::fromLatin1(name));
    }

    Json visionRows;
    // Left empty, the flow is told that the garden has no vision row.
    std::optional<Json> vision;
    QList<hortana::domain::Plant> catalogue;
    DrawController *controller = nullptr;
};

} // namespace

TEST_F(DrawDialogSceneTest, AnAreaLinkedToADesiredVisionElementDrawsWithItsTitleAndSubtitle)
{
    vision = visionRows.at("both");
    openMap();
    openTypeDialog();
    // The drone image is a layer type, yet it must not be offered for drawing.
    EXPECT_TRUE(ui->items(u"drawType_drone_image"_qs).isEmpty());
    EXPECT_EQ(ui->items(u"drawType_zones"_qs).size(), 1);
    ui->screenshot(u"draw_dialog_types"_qs);

    choose("drawType_zones");
    ASSERT_TRUE(popup("linkDialog"));
    EXPECT_EQ(ui->items(u"linkOption_vision"_qs).size(), 1);
    ui->screenshot(u"draw_dialog_link"_qs);

    choose("linkOption_vision");
    ASSERT_TRUE(popup("visionDialog"));
    ui->screenshot(u"draw_dialog_vision"_qs);
    // Stored texts are shown as they are, never as markup.
    choose("visionElement_desired_1");
    ASSERT_TRUE(popup("drawChoiceAlert"));
    ui->screenshot(u"draw_dialog_method"_qs);
    choose("methodFree");

    // Drawing may begin only after the last dialog has settled, so the state is polled instead of
    // read once.
    ASSERT_TRUE(UiHarness::waitFor([this] { return controller->isDrawing(); }));
    EXPECT_EQ(controller->mode(), DrawModeType::zones);
    MapDrawLayerState *drawing = state->drawLayer();
    ASSERT_TRUE(drawing);
    // The title and visionElement both carry the element's own text, while the subtitle is the
    // wording for its status.
    EXPECT_EQ(drawing->settings().title, u"<b>Hühnerstall</b>"_qs);
    EXPECT_EQ(drawing->settings().subtitle, u"Desired"_qs);
    EXPECT_EQ(drawing->settings().visionElement, u"<b>Hühnerstall</b>"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(DrawDialogSceneTest, RowShowsTheLinkDialogWithoutVisionAndDrawsAfterTheLink)
{
    // The same vision row as in the zones test, so the missing vision option below comes from the
    // row type and not from missing data.
    vision = visionRows.at("both");
    openMap();
    openTypeDialog();
    choose("drawType_row");
    ASSERT_TRUE(popup("linkDialog"));
    EXPECT_TRUE(ui->items(u"linkOption_vision"_qs).isEmpty());
    choose("linkOption_none");
    // No method dialog is answered here: for a row, drawing follows directly on the link choice.
    ASSERT_TRUE(UiHarness::waitFor([this] { return controller->isDrawing(); }));
    EXPECT_EQ(controller->mode(), DrawModeType::row);
    EXPECT_FALSE(controller->coupling());
    EXPECT_FALSE(ui->openPopup(u"linkDialog"_qs));
}

TEST_F(DrawDialogSceneTest, AnExistingPlantIsListedWithItsVariantAndADismissalEndsTheFlow)
{
    openMap({gardenPlant({.id = 1, .catalogue = plant(9, u"Erdbeere"_qs, {}, "PP"), .variant = u"Rot"_qs})});
    openTypeDialog();
    choose("drawType_spaces");
    choose("linkOption_plant");
    ASSERT_TRUE(popup("plantOrBedDialog"));
    choose("plantOption_existing");
    ASSERT_TRUE(popup("existingPlantDialog"));
    EXPECT_EQ(ui->items(u"existingPlant_0"_qs).size(), 1);
    ui->screenshot(u"draw_dialog_existing_plant"_qs);
    // Dismissed: the flow ends without a link; the next run picks from the catalogue.
    QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    ASSERT_TRUE(ui->settlePopups());
    // The click near the window's corner lands outside the dialog and closes it; openPopup gives
    // null once it is gone.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !ui->openPopup(u"existingPlantDialog"_qs); }));
    EXPECT_FALSE(controller->coupling());
}

TEST_F(DrawDialogSceneTest, ThePlantPickerListsTheCataloguesPlantsAndBedsByTheTypedName)
{
    // Walnuss has type "B" and is not listed. The others are sorted by name, so Apfelminze is row
    // 0 and Zitronenmelisse row 1.
    catalogue = {plant(1, u"Zitronenmelisse"_qs, u"Melissa officinalis"_qs, "P"),
                 plant(2, u"Apfelminze"_qs, u"Mentha suaveolens"_qs, "P"),
                 plant(3, u"Walnuss"_qs, u"Juglans regia"_qs, "B")};
    openMap();
    openTypeDialog();
    choose("drawType_spaces");
    choose("linkOption_plant");
    choose("plantOption_new");
    ASSERT_TRUE(popup("plantPickerDialog"));
    ASSERT_TRUE(ui->type(ui->item(u"plantPickerField"_qs), u"MENTHA "_qs));
    // "MENTHA " is trimmed and lower-cased, then found in the Latin name of Apfelminze alone. One
    // row is left, so row 1 must disappear.
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->items(u"plantPickerRow_1"_qs).isEmpty(); }));
    // The dialog leaves the list room to show its rows (it once laid itself out without any).
    EXPECT_GE(ui->item(u"plantPickerList"_qs)->height(), 52.0);
    ui->screenshot(u"draw_dialog_plant_picker"_qs);
    ASSERT_TRUE(ui->type(ui->item(u"plantPickerField"_qs), u"xyz"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"plantPickerEmpty"_qs)->isVisible(); }));
    // The typed "xyz" was added to the text already there, so three backspaces bring back "MENTHA
    // " and with it the mint.
    for (int i = 0; i < 3; ++i)
        ui->key(Qt::Key_Backspace);
    ASSERT_TRUE(UiHarness::waitFor([this] { return !ui->item(u"plantPickerEmpty"_qs)->isVisible(); }));
    // A tap on the mint links the new drawing to it.
    choose("plantPickerRow_0");
    ASSERT_TRUE(popup("drawChoiceAlert"));
    choose("methodFree");
    ASSERT_TRUE(UiHarness::waitFor([this] { return controller->isDrawing(); }));
    ASSERT_TRUE(controller->coupling());
    ASSERT_TRUE(controller->coupling()->fields().newPlant);
    // Row 0 of the filtered list is the plant with id 2, not the first entry of the catalogue.
    EXPECT_EQ(controller->coupling()->fields().newPlant->plantId(), 2);
}

TEST_F(DrawDialogSceneTest, NoGroupsEndsTheFlowWithoutDrawing)
{
    openMap();
    openTypeDialog();
    choose("drawType_zones");
    choose("linkOption_group");
    // This alert has the same object name as the one for the draw method; the noGroupsOk button
    // tells them apart.
    ASSERT_TRUE(popup("drawChoiceAlert"));
    ui->screenshot(u"draw_dialog_no_groups"_qs);
    choose("noGroupsOk");
    EXPECT_FALSE(ui->openPopup(u"drawChoiceAlert"_qs));
    EXPECT_FALSE(controller->isDrawing());
    EXPECT_FALSE(controller->coupling());
}

TEST_F(DrawDialogSceneTest, APresetShapeWaitsForTheTapThatOpensItsEditor)
{
    openMap();
    // The spy has to exist before the dialogs are used, because it records only signals sent after
    // its creation.
    QSignalSpy messages(state, &State::message);
    openTypeDialog();
    choose("drawType_zones");
    choose("linkOption_none");
    choose("methodPreset");
    ASSERT_TRUE(popup("presetShapeDialog"));
    ui->screenshot(u"draw_dialog_preset_rect"_qs);
    choose("presetKind_poly");
    EXPECT_EQ(ui->item(u"presetEdgeCount"_qs)->property("text").toString(), u"6"_qs);
    ui->screenshot(u"draw_dialog_preset_poly"_qs);
    // Back to the rectangle with a typed side: the fields keep their texts.
    choose("presetKind_rect");
    ui->item(u"presetSideA"_qs)->setProperty("text", u"10"_qs);
    choose("presetKind_tri");
    choose("presetKind_rect");
    EXPECT_EQ(ui->item(u"presetSideA"_qs)->property("text").toString(), u"10"_qs);
    choose("presetContinue");

    // Continue only stores the shape: it is pending, has no place yet, and no freehand drawing has
    // started.
    EXPECT_TRUE(state->hasPendingShape());
    EXPECT_TRUE(state->placedShape().isEmpty());
    bool asked = false;
    // Other messages may have been sent as well, so the whole list is searched for the request to
    // tap.
    for (const QList<QVariant> &m : messages)
        asked = asked || m.first().toString() == u"tTAP_MAP_TO_PLACE_SHAPE";
    EXPECT_TRUE(asked);
    EXPECT_FALSE(controller->isDrawing());

    // The map position is turned into item coordinates and then into window coordinates, as
    // mouseClick expects. Rounding to a whole pixel moves the point a little, hence the tolerance
    // of 1e-5 degrees below, about 1.1 m in latitude.
    QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier,
                      map->mapToScene(map->toScreen({50.0, 10.0})).toPoint());
    ASSERT_TRUE(ui->waitForItem(u"presetShapeEditor"_qs));
    const QVariantMap placed = state->placedShape();
    EXPECT_EQ(placed.value(u"type"_qs), u"zones"_qs);
    EXPECT_EQ(placed.value(u"edges"_qs), 4);
    // Only the rectangle's two sides are passed on: sideA as typed, sideB with the form's starting
    // value of 4.
    EXPECT_EQ(placed.value(u"params"_qs).toMap(), (QVariantMap{{u"sideA"_qs, 10.0}, {u"sideB"_qs, 4.0}}));
    EXPECT_NEAR(placed.value(u"latitude"_qs).toDouble(), 50.0, 1e-5);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}
