// The preset shape editor on the garden map: opened by the tap after a preset choice, its
// look and labels, corner drags that scale or turn within their bounds, the centre drag, a
// map pan that keeps the shape on the ground, and the save that writes one row however
// often it is pressed, and a save that fails or finds no connection saying so while the
// shape and the drawing end all the same; the banner's cancel.
#include "app/navigation/snack_bar_helper.h"
#include "application/layer/draw_controller.h"
#include "presentation/drawing/preset_shape_editor_state.h"
#include "ui/garden_map/garden_map_scene_fixture.h"
#include "support/next_timeout.h"

#include <QCoroSignal>
#include <QSignalSpy>

#include <numbers>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::DrawModeType;
using hortana::domain::LatLng;
using hortana::test::UiHarness;

namespace {

class PresetShapeEditorTest : public GardenMapSceneFixture
{
protected:
    // The map at zoom 21 with a shape of `choice` for zones placed above the card.
    void openEditor(const QVariantMap &choice = {{u"edges"_qs, 4}, {u"sideA"_qs, 4.0}, {u"sideB"_qs, 4.0}})
    {
        open(garden(7, {gardenPlant({.id = 1, .points = {{50.001, 10.001}}})}), {900, 900});
        ASSERT_TRUE(map->moveTo(50.0, 10.0, 21.0));
        settle();
        state->startPendingShape(u"zones"_qs, choice);
        settle();
        place = map->toLatLng({450.0, 250.0});
        QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier, map->mapToScene({450.0, 250.0}).toPoint());
        ASSERT_TRUE(ui->waitForItem(u"presetShapeEditor"_qs));
        overlay = ui->item(u"presetShapeEditor"_qs);
        editor = overlay->property("editor").value<PresetShapeEditorState *>();
        ASSERT_TRUE(editor);
        settle();
    }
    [[nodiscard]] QPointF corner(int i) const { return editor->screenPoints().at(i).toPointF(); }
    // A real drag of a handle from its centre to `to`, in the overlay's coordinates.
    void drag(const QPointF &from, const QPointF &to)
    {
        const QPoint start = overlay->mapToScene(from).toPoint();
        const QPoint end = overlay->mapToScene(to).toPoint();
        QTest::mousePress(ui->window(), Qt::LeftButton, Qt::NoModifier, start, UiHarness::newTapDelay());
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(ui->window(), start + (end - start) * i / 10, 15);
        QTest::mouseRelease(ui->window(), Qt::LeftButton, Qt::NoModifier, end, 50);
        settle();
    }
    [[nodiscard]] bool editorOpen() const { return ui->item(u"presetShapeEditor"_qs) != nullptr; }

    LatLng place{0.0, 0.0};
    QQuickItem *overlay = nullptr;
    PresetShapeEditorState *editor = nullptr;
};

QString zonesTitle()
{
    return hortana::domain::LayerSettingsDefaults::title(
        DrawModeType::zones, [](const QString &key, const QVariantMap &) { return hortana::app::translated(key); });
}

} // namespace

TEST_F(PresetShapeEditorTest, OpensAtTheTapWithTheTypesTitleColourAndOpacity)
{
    openEditor();
    EXPECT_NEAR(editor->center().latitude, place.latitude, 1e-7);
    EXPECT_EQ(ui->item(u"presetName"_qs)->property("text").toString(), zonesTitle());
    EXPECT_EQ(editor->color().rgba(), hortana::domain::LayerSettingsDefaults::color(DrawModeType::zones));
    EXPECT_EQ(ui->item(u"presetOpacityLabel"_qs)->property("text").toString(), u"80%"_qs);
    EXPECT_EQ(ui->item(u"presetScaleLabel"_qs)->property("text").toString(), u"1.00×"_qs);
    EXPECT_EQ(ui->items(u"presetCorner_3"_qs).size(), 1);
    EXPECT_TRUE(ui->items(u"presetCorner_4"_qs).isEmpty());
    // Fill at half the outline's opacity.
    QObject *path = nullptr;
    for (QObject *child : ui->item(u"presetShapePath"_qs)->findChildren<QObject *>())
        if (child->property("fillColor").isValid())
            path = child;
    ASSERT_TRUE(path);
    EXPECT_NEAR(path->property("fillColor").value<QColor>().alphaF(), 0.4, 0.01);
    EXPECT_NEAR(path->property("strokeColor").value<QColor>().alphaF(), 0.8, 0.01);
    // The swatches: the current colour first, then the fixed ones; the proportional switch
    // for a rectangle in scale mode.
    EXPECT_EQ(editor->swatches().size(), 10);
    EXPECT_TRUE(ui->item(u"presetProportional"_qs)->isVisible());
    ui->screenshot(u"preset_editor_rectangle"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(PresetShapeEditorTest, CornerDragsScaleProportionallyOrAlongOneSide)
{
    openEditor();
    const QPointF c = editor->centerPoint();
    // Proportional: a corner dragged out to twice its distance doubles both sides.
    const QPointF ne = corner(1);
    drag(ne, c + (ne - c) * 2);
    EXPECT_NEAR(*editor->scaledParams().sideA, 8.0, 0.4);
    EXPECT_NEAR(*editor->scaledParams().sideB, 8.0, 0.4);
    EXPECT_EQ(ui->item(u"presetScaleLabel"_qs)->property("text").toString().right(1), u"×"_qs);
    ui->screenshot(u"preset_editor_scaled"_qs);

    // Not proportional, unrotated: straight to the right to twice the horizontal distance
    // doubles side A only.
    editor->setScale(1.0);
    editor->setProportional(false);
    settle();
    const QPointF from = corner(1);
    editor->cornerPanStart(from.x(), from.y());
    editor->cornerPanUpdate(c.x() + 2 * (from.x() - c.x()), from.y());
    EXPECT_NEAR(*editor->scaledParams().sideA, 8.0, 1e-6);
    EXPECT_NEAR(*editor->scaledParams().sideB, 4.0, 1e-6);
    // The slider makes both scales its value again.
    editor->setScale(1.5);
    EXPECT_DOUBLE_EQ(editor->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(editor->scaleY(), 1.5);
}

TEST_F(PresetShapeEditorTest, ScalesStayWithinTheirBoundsAndADragFromTheCentreDoesNothing)
{
    openEditor();
    const QPointF c = editor->centerPoint();
    const QPointF ne = corner(1);
    struct Case
    {
        bool proportional;
        double factor;
        double expected;
    };
    for (const Case &k : {Case{true, 0.001, 0.05}, Case{true, 1000.0, 50.0}, Case{false, 0.001, 0.05},
                          Case{false, 1000.0, 50.0}}) {
        SCOPED_TRACE(k.factor);
        editor->setScale(1.0);
        editor->setProportional(k.proportional);
        editor->cornerPanStart(ne.x(), ne.y());
        const QPointF to = c + (ne - c) * k.factor;
        editor->cornerPanUpdate(to.x(), to.y());
        EXPECT_DOUBLE_EQ(editor->scaleX(), k.expected);
        EXPECT_DOUBLE_EQ(editor->scaleY(), k.expected);
    }
    // Less than 1 px from the centre: neither scale moves, in either way of scaling.
    for (const bool proportional : {true, false}) {
        editor->setScale(1.0);
        editor->setProportional(proportional);
        editor->cornerPanStart(c.x() + 0.5, c.y() + 0.4);
        editor->cornerPanUpdate(c.x() + 80, c.y() + 60);
        EXPECT_DOUBLE_EQ(editor->scaleX(), 1.0);
        EXPECT_DOUBLE_EQ(editor->scaleY(), 1.0);
    }
    // The proportional switch is gone for a regular polygon and in rotate mode.
    editor->setMode(u"rotate"_qs);
    settle();
    EXPECT_FALSE(ui->item(u"presetProportional"_qs)->isVisible());
}

TEST_F(PresetShapeEditorTest, RotateDragsTurnClockwiseOnScreenAndTheCentreMovesTheShape)
{
    openEditor({{u"edges"_qs, 6}, {u"sideLength"_qs, 4.0}});
    EXPECT_FALSE(ui->item(u"presetProportional"_qs)->isVisible());
    editor->setMode(u"rotate"_qs);
    settle();
    const QPointF c = editor->centerPoint();
    editor->cornerPanStart(c.x() + 50, c.y());
    editor->cornerPanUpdate(c.x(), c.y() + 50);
    EXPECT_NEAR(editor->rotation(), std::numbers::pi / 2, 1e-9);
    // A second drag goes on from there, unwrapped: past 180 the slider stays at its end.
    editor->cornerPanStart(c.x() + 50, c.y());
    editor->cornerPanUpdate(c.x() - 50, c.y() + 50);
    EXPECT_NEAR(editor->rotation(), 5 * std::numbers::pi / 4, 1e-9);
    settle();
    EXPECT_EQ(ui->item(u"presetRotationLabel"_qs)->property("text").toString(), u"225°"_qs);
    EXPECT_DOUBLE_EQ(editor->rotationSliderValue(), 180.0);
    ui->screenshot(u"preset_editor_rotate"_qs);

    // The centre handle drags the whole shape.
    const LatLng before = editor->center();
    drag(c, c + QPointF(60, -30));
    const QPointF moved = editor->centerPoint();
    EXPECT_NEAR(moved.x(), c.x() + 60, 2.0);
    EXPECT_NEAR(moved.y(), c.y() - 30, 2.0);
    EXPECT_NE(editor->center().longitude, before.longitude);
}

TEST_F(PresetShapeEditorTest, AMapPanKeepsTheShapeOnTheGround)
{
    openEditor();
    const QList<LatLng> ring = editor->currentRing();
    ASSERT_TRUE(map->moveTo(50.0001, 10.0002, 20.5));
    settle();
    EXPECT_EQ(editor->currentRing(), ring);
    const QVariantList shown = editor->screenPoints();
    ASSERT_EQ(shown.size(), ring.size());
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF expected = map->toScreen(ring.at(i));
        EXPECT_NEAR(shown.at(i).toPointF().x(), expected.x(), 0.01);
        EXPECT_NEAR(shown.at(i).toPointF().y(), expected.y(), 0.01);
        // The handle follows its vertex.
        QQuickItem *handle = ui->item(u"presetCorner_%1"_qs.arg(i));
        ASSERT_TRUE(handle);
        EXPECT_NEAR(handle->x() + 13, expected.x(), 0.01);
    }
}

TEST_F(PresetShapeEditorTest, ADoubleSaveWritesOneRowWithTheOpenRingAndABlankNameTheTypesTitle)
{
    // A save that waits until the test lets it finish.
    QTimer gate;
    gate.setSingleShot(true);
    auto b = backend();
    const auto recorded = b.saveLayer;
    b.saveLayer = [&gate, recorded](DrawModeType type, qint64 gardenId, QList<hortana::domain::GeoPoint> points,
                                    hortana::domain::LayerSettings settings,
                                    std::optional<hortana::domain::GardenLayer> editing)
        -> QCoro::Task<std::optional<hortana::domain::GardenLayer>> {
        auto saved = co_await recorded(type, gardenId, std::move(points), std::move(settings), std::move(editing));
        co_await hortana::test::NextTimeout(&gate);
        co_return saved;
    };
    State::install(b);
    openEditor();
    ui->item(u"presetName"_qs)->setProperty("text", u"   "_qs);
    editor->setTitle(u"   "_qs);
    ASSERT_TRUE(ui->click(u"presetSave"_qs));
    EXPECT_FALSE(ui->item(u"presetSave"_qs)->isEnabled());
    editor->save();
    QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier,
                      ui->item(u"presetSave"_qs)->mapToScene({10, 10}).toPoint());
    settle();
    gate.start(0);
    ASSERT_TRUE(UiHarness::waitFor([this] { return !editorOpen(); }));
    ASSERT_EQ(saveCalls.size(), 1);
    const SaveCall &call = saveCalls.first();
    EXPECT_EQ(call.type, DrawModeType::zones);
    EXPECT_EQ(call.gardenId, 7);
    ASSERT_EQ(call.points.size(), 4);
    EXPECT_NE(call.points.first(), call.points.last());
    EXPECT_EQ(call.settings.title, zonesTitle());
    EXPECT_TRUE(call.settings.subtitle.isEmpty());
    EXPECT_DOUBLE_EQ(call.settings.opacity, 0.8);
    EXPECT_FALSE(call.settings.linkedGroupId || call.settings.linkedGardenplantId || call.settings.layerStatus);
    // The saved layer is on the map and the drawing is reset.
    EXPECT_EQ(state->layerCount(), 1);
    EXPECT_FALSE(state->hasPendingShape());
    EXPECT_FALSE(state->drawController().coupling());
}

TEST_F(PresetShapeEditorTest, AFailedOrOfflineSaveSaysSoAndEndsTheShapeAndTheDrawing)
{
    struct Case
    {
        const char *name;
        bool online;
        bool refused;
        int saves;
        const char *message;
    };
    const Case cases[] = {
        {"offline", false, false, 0, "tOFFLINE_GENERIC"},
        {"refused", true, true, 1, "tPRESET_SHAPE_SAVE_FAILED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        saveCalls.clear();
        openEditor();
        // A coupling chosen before the shape is dropped with the drawing.
        hortana::domain::LayerCoupling::Fields coupling;
        coupling.visionElement = u"Teich"_qs;
        state->drawController().setCoupling(hortana::domain::LayerCoupling(coupling));
        QSignalSpy messages(state, &State::message);
        online = c.online;
        saveAnswer = [refused = c.refused](const SaveCall &call) {
            return refused ? std::optional<hortana::domain::GardenLayer>() : savedLayer(call);
        };
        ASSERT_TRUE(ui->click(u"presetSave"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return !editorOpen(); }));
        EXPECT_EQ(saveCalls.size(), c.saves);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last().first().toString(), QString::fromLatin1(c.message));
        EXPECT_EQ(state->layerCount(), 0);
        EXPECT_FALSE(state->hasPendingShape());
        EXPECT_FALSE(state->drawController().coupling());
        EXPECT_FALSE(state->drawController().isDrawing());
        online = true;
    }
}

TEST_F(PresetShapeEditorTest, TheBannerShowsUntilTheTapAndItsCancelMakesTheNextTapOrdinary)
{
    open(garden(7, {gardenPlant({.id = 1, .points = {{50.001, 10.001}}})}), {900, 900});
    ASSERT_TRUE(map->moveTo(50.0, 10.0, 21.0));
    settle();
    state->startPendingShape(u"zones"_qs, {{u"edges"_qs, 4}, {u"sideA"_qs, 4.0}, {u"sideB"_qs, 4.0}});
    settle();
    QQuickItem *banner = ui->item(u"shapeBanner"_qs);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    ui->screenshot(u"garden_map_shape_banner"_qs);

    EXPECT_EQ(UiHarness::visualChild(banner, u"bannerText"_qs)->property("text").toString(),
              hortana::app::translated(u"tTAP_MAP_TO_PLACE_SHAPE"_qs));
    ASSERT_TRUE(ui->click(UiHarness::visualChild(banner, u"bannerClose"_qs)));
    settle();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(state->hasPendingShape());
    // With measuring on, the next tap is a measure point, and no editor opens.
    state->toggleMeasureMode();
    QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier, map->mapToScene({450.0, 250.0}).toPoint(),
                      UiHarness::newTapDelay());
    ASSERT_TRUE(UiHarness::waitFor([this] { return state->measureStart().has_value(); }));
    settle();
    EXPECT_FALSE(editorOpen());
}
