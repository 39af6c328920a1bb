// The drone photo placement editor on a real map under Xvfb: its opening values, the scale
// slider after a free corner drag, turning past a half turn, a proportional drag too close
// to the centre, the mask choice and its tolerance, the brightness label, the values a save
// hands over (through the page's change of the layer), the delete question, a missing
// picture, the keyboard and the newest mask preview.
#include "presentation/drone/drone_editor_state.h"
#include "presentation/drone/drone_footprint.h"
#include "ui/drone/drone_scene_fixture.h"

#include "domain/core/logger.h"
#include "domain/garden/garden_layer.h"
#include "presentation/drone/garden_drone_layers.h"
#include "services/images/drone_mask_helper.h"

#include <QSignalSpy>

#include <cmath>
#include <numbers>

using hortana::domain::GardenLayer;
using hortana::presentation::DroneEditorState;
using hortana::presentation::GardenDroneLayers;

namespace {

// Runs the placement editor as a QML overlay on a live map and checks what it shows and what it
// would save. A test shapes a record with layer(), opens the overlay on it with editor(), then
// works either through state(), by calling the editor's setters and drag methods, or through real
// clicks, keys and pointer drags. What a save would store is checked by reading saveValues(), in
// several tests merged into the original record by GardenDroneLayers::editedLayer(). SetUp has to
// run first, because editor() takes its size from the open map and its default picture from
// m_file.
class DroneEditorTest : public hortana::test::DroneSceneFixture
{
protected:
    void SetUp() override
    {
        DroneSceneFixture::SetUp();
        // The photo at 48.0, 11.5 lies in the upper half, clear of the panel at the bottom.
        openMap({720, 900}, 47.9995, 11.5, 19.0);
        m_file = picture(u"photo.png"_qs, {400, 300}, QColor(60, 140, 60));
        // The mask cache is static and outlives a test. A mask left by an earlier one would at
        // once satisfy the wait for a non-empty cache in OnlyTheNewestMaskPreviewCounts.
        hortana::services::DroneMaskHelper::clearCache();
    }
    // `change` runs after the defaults are filled in, so a case can override a field or reset an
    // optional one.
    static GardenLayer layer(const std::function<void(GardenLayer::Fields &)> &change = {})
    {
        GardenLayer::Fields f;
        f.id = 7;
        f.gardenId = 3;
        f.type = u"drone_image"_qs;
        f.title = u"Obstwiese Nord"_qs;
        f.subtitle = u"user/garden3/Obstwiese_photo.jpg"_qs;
        // GeoJSON puts the longitude first: 11.5 east, 48.0 north.
        f.geodata = u"{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}"_qs;
        f.color = u"#FFFFFF"_qs;
        f.opacity = 0.8;
        // The two scales differ on purpose, so swapped axes or lost proportions show up in the
        // checks.
        f.scaleX = 4e-7;
        f.scaleY = 3e-7;
        f.rotation = 0.0;
        f.displayOrder = 2;
        if (change)
            change(f);
        return GardenLayer(f);
    }
    // Without `file` the overlay gets m_file. An empty QString still counts as a value and is
    // passed on as it is, which is how the missing picture test opens the editor.
    QQuickItem *editor(const GardenLayer &l, std::optional<QString> file = std::nullopt)
    {
        QQuickItem *item = make(u"DroneLayerEditorOverlay"_qs, {{u"droneLayer"_qs, GardenDroneLayers::layerValues(l)},
                                                                {u"picture"_qs, file.value_or(m_file)}});
        if (item) {
            // With the map's size, overlay and map coordinates agree, so a test may hand centerX()
            // and centerY() straight to map->unproject().
            item->setSize(map->size());
            frames(2);
        }
        return item;
    }
    // The item must not be null here, so a test can only use this once editor() has made the
    // overlay.
    static DroneEditorState *state(QQuickItem *item) { return item->property("editState").value<DroneEditorState *>(); }
    QPointF corner(DroneEditorState *s, int i) const { return s->corners().at(i).toPointF(); }

    QString m_file;
};

} // namespace

TEST_F(DroneEditorTest, TheEditorOpensWithTheLayersValuesOrTheirDefaults)
{
    struct Case
    {
        const char *name;
        std::function<void(GardenLayer::Fields &)> change;
        // The values expected once the editor is open, after defaults and clamping.
        double scaleX, scaleY, opacity, tolerance, brightness;
    };
    // A missing scale y takes the size of scale x without its sign, so -5e-7 alone gives 5e-7 for
    // both. In the bounds case opacity 3.0 and tolerance 2.0 both stop at 1.0, and brightness -4.0
    // at -1.0.
    const Case cases[] = {
        {"no scales", [](GardenLayer::Fields &f) { f.scaleX.reset(); f.scaleY.reset(); }, 2.906e-7, 2.906e-7, 0.8, 0.1, 0},
        {"only scale x, negative", [](GardenLayer::Fields &f) { f.scaleX = -5e-7; f.scaleY.reset(); }, 5e-7, 5e-7, 0.8, 0.1, 0},
        {"opacity 0 opens at 0.05", [](GardenLayer::Fields &f) { f.opacity = 0.0; }, 4e-7, 3e-7, 0.05, 0.1, 0},
        {"bounds", [](GardenLayer::Fields &f) { f.opacity = 3.0; f.maskTolerance = 2.0; f.brightness = -4.0; }, 4e-7, 3e-7, 1.0, 1.0, -1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *item = editor(layer(c.change));
        DroneEditorState *s = state(item);
        EXPECT_DOUBLE_EQ(s->scaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(s->scaleY(), c.scaleY);
        EXPECT_DOUBLE_EQ(s->opacity(), c.opacity);
        EXPECT_DOUBLE_EQ(s->tolerance(), c.tolerance);
        EXPECT_DOUBLE_EQ(s->brightness(), c.brightness);
        // The clamped value is also the one saved: a layer stored with opacity 0 is handed over
        // with 0.05 even if nothing was touched.
        EXPECT_DOUBLE_EQ(s->saveValues().value(u"opacity"_qs).toDouble(), c.opacity);
        EXPECT_TRUE(s->sizeKnown());
        EXPECT_EQ(s->corners().size(), 4);
        // Removed before the next case, so that only one editor lies on the map at a time.
        delete item;
    }
    // An unreadable centre falls back to the camera's centre, which a save then stores.
    ASSERT_TRUE(map->moveTo(48.001, 11.502, 19.0));
    // `[]` is valid JSON but no point. The camera was moved away from the layer's usual 48.0, 11.5
    // beforehand, so the fallback cannot be mistaken for that place.
    QQuickItem *item = editor(layer([](GardenLayer::Fields &f) { f.geodata = u"[]"_qs; }));
    // The camera's centre comes back through the projection: equal within its rounding.
    const QString geodata = state(item)->saveValues().value(u"geodata"_qs).toString();
    const auto centre = hortana::presentation::DroneDefaults::center(geodata);
    ASSERT_TRUE(centre) << geodata.toStdString();
    EXPECT_NEAR(centre->latitude, map->latitude(), 1e-12);
    EXPECT_NEAR(centre->longitude, map->longitude(), 1e-12);
    // Compared with the requested longitude as well, since the two checks against the map would
    // also pass if the camera had never moved.
    EXPECT_NEAR(centre->longitude, 11.502, 1e-9);
    EXPECT_TRUE(geodata.startsWith(u"{\"type\":\"Point\",\"coordinates\":["_qs)) << geodata.toStdString();
}

TEST_F(DroneEditorTest, TheScaleSliderBringsBackTheOpeningProportionsAfterAFreeDrag)
{
    QQuickItem *item = editor(layer());
    DroneEditorState *s = state(item);
    ui.screenshot(u"drone_editor"_qs);
    // With proportions released the axes scale separately; a drag of 60 px across and 5 px down
    // then changes x far more than y.
    s->setKeepProportions(false);
    const QPointF from = corner(s, 2);
    drag(from, from + QPointF(60, 5));
    EXPECT_GT(s->scaleX() / 4e-7, 1.1);
    // Each scale is divided by its opening value. Unequal factors prove the proportions are really
    // broken before the slider is used.
    EXPECT_NE(s->scaleX() / 4e-7, s->scaleY() / 3e-7);
    // The slider multiplies the opening scales, not the dragged ones: 2 × 4e-7 = 8e-7 and 2 × 3e-7
    // = 6e-7.
    s->setScaleSlider(2.0);
    EXPECT_DOUBLE_EQ(s->scaleX(), 8e-7);
    EXPECT_DOUBLE_EQ(s->scaleY(), 6e-7);
    EXPECT_EQ(s->scaleLabel(), u"2.00×"_qs);
}

TEST_F(DroneEditorTest, TurningPastAHalfTurnShows180AndKeepsTheTurn)
{
    QQuickItem *item = editor(layer());
    DroneEditorState *s = state(item);
    s->setMode(u"rotate"_qs);
    const QPointF c(s->centerX(), s->centerY());
    s->beginCornerDrag(c.x() + 100, c.y());
    // The pointer walks round the circle in steps of 10°. Past 180° an angle read from the
    // pointer's position alone jumps to -180°, so the turn has to be carried on to end at 200° and
    // not at -160°.
    for (int degrees = 10; degrees <= 200; degrees += 10) {
        const double a = degrees * std::numbers::pi / 180;
        s->dragCornerTo(c.x() + 100 * std::cos(a), c.y() + 100 * std::sin(a));
    }
    EXPECT_NEAR(s->rotation(), 200 * std::numbers::pi / 180, 1e-9);
    // Only the slider and its label stop at 180; the rotation and the saved value stay at 200°,
    // about 3.49 radians.
    EXPECT_EQ(s->angleSliderValue(), 180.0);
    EXPECT_EQ(s->angleLabel(), u"180°"_qs);
    EXPECT_NEAR(s->saveValues().value(u"rotation"_qs).toDouble(), 200 * std::numbers::pi / 180, 1e-9);
    ui.screenshot(u"drone_editor_rotate"_qs);
}

TEST_F(DroneEditorTest, AProportionalDragStartedWithinOnePixelOfTheCentreDoesNothing)
{
    QQuickItem *item = editor(layer());
    DroneEditorState *s = state(item);
    const QPointF c(s->centerX(), s->centerY());
    // This start is about 0.71 px from the centre. Proportional scaling compares distances, so the
    // move to 250 px away would otherwise count as a factor of about 350.
    s->beginCornerDrag(c.x() + 0.5, c.y() + 0.5);
    s->dragCornerTo(c.x() + 200, c.y() + 150);
    EXPECT_DOUBLE_EQ(s->scaleX(), 4e-7);
    EXPECT_DOUBLE_EQ(s->scaleY(), 3e-7);
    // From a real corner the factor follows the distance, clamped to 50.
    s->beginCornerDrag(c.x() + 2, c.y());
    // From 2 px to 400 px is a factor of 200, well above the bound, so the scale ends at 4e-7 × 50
    // = 2e-5.
    s->dragCornerTo(c.x() + 400, c.y());
    EXPECT_DOUBLE_EQ(s->scaleX(), 4e-7 * 50);
}

TEST_F(DroneEditorTest, NoMaskHidesTheToleranceAndSavesNoMaskColourWithTheStoredTolerance)
{
    const GardenLayer masked = layer([](GardenLayer::Fields &f) {
        f.maskColor = u"black"_qs;
        f.maskTolerance = 0.3;
    });
    QQuickItem *item = editor(masked);
    DroneEditorState *s = state(item);
    ASSERT_TRUE(ui.item(u"droneTolerance"_qs)->isVisible());
    // The preview is made in the background. It has to be there first, or its absence after
    // choosing no mask would prove nothing.
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return s->hasPreview(); }, 20000));
    // Differs from the stored 0.3, so the saves below show which of the two tolerances was taken.
    s->setToleranceValue(0.6);
    ASSERT_TRUE(ui.click(u"droneMask_none"_qs));
    EXPECT_FALSE(ui.item(u"droneTolerance"_qs)->isVisible());
    EXPECT_FALSE(s->hasPreview());
    const GardenLayer saved = GardenDroneLayers::editedLayer(masked, s->saveValues());
    EXPECT_FALSE(saved.fields().maskColor);
    // Without a mask the slider's 0.6 is not saved; the record keeps its own 0.3.
    EXPECT_EQ(saved.fields().maskTolerance, std::optional<double>(0.3));

    // The 0.6 was only held back: once a mask is chosen again, the save hands it over.
    ASSERT_TRUE(ui.click(u"droneMask_white"_qs));
    const GardenLayer white = GardenDroneLayers::editedLayer(masked, s->saveValues());
    EXPECT_EQ(white.fields().maskColor, std::optional<QString>(u"white"_qs));
    EXPECT_EQ(white.fields().maskTolerance, std::optional<double>(0.6));
}

TEST_F(DroneEditorTest, TheBrightnessLabelIsPaddedAndZeroSavesNone)
{
    struct Case
    {
        double value;
        const char *label;
    };
    // Padding fills a single positive digit to two characters. Zero stays bare, and -5 already has
    // two.
    for (const Case &c : {Case{0.05, " 5"}, Case{0.0, "0"}, Case{-0.05, "-5"}, Case{1.0, "100"}, Case{0.5, "50"}})
        EXPECT_EQ(DroneEditorState::brightnessText(c.value), QString::fromUtf8(c.label)) << c.value;

    const GardenLayer bright = layer([](GardenLayer::Fields &f) { f.brightness = 0.4; });
    QQuickItem *item = editor(bright);
    DroneEditorState *s = state(item);
    s->setBrightnessValue(0.05);
    EXPECT_EQ(ui.item(u"droneBrightnessValue"_qs)->property("text").toString(), u" 5"_qs);
    // Zero stands for no brightness, so the stored 0.4 is cleared instead of being replaced by
    // 0.0.
    s->setBrightnessValue(0.0);
    EXPECT_FALSE(GardenDroneLayers::editedLayer(bright, s->saveValues()).fields().brightness);
}

TEST_F(DroneEditorTest, ASaveKeepsWhatTheEditorDoesNotEditAndABlankTitleKeepsTheOldOne)
{
    const GardenLayer original = layer();
    QQuickItem *item = editor(original);
    DroneEditorState *s = state(item);
    s->setTitle(u"   "_qs);
    s->setOpacityValue(0.5);
    // Read before the drag, because centerX() and centerY() follow the centre as it moves.
    const QPointF c(s->centerX(), s->centerY());
    drag(c, c + QPointF(30, -20));
    const GardenLayer saved = GardenDroneLayers::editedLayer(original, s->saveValues());
    const GardenLayer::Fields &f = saved.fields();
    EXPECT_EQ(f.title, std::optional<QString>(u"Obstwiese Nord"_qs));
    EXPECT_EQ(f.id, std::optional<qint64>(7));
    EXPECT_EQ(f.gardenId, 3);
    EXPECT_EQ(f.type, u"drone_image"_qs);
    EXPECT_EQ(f.subtitle, original.fields().subtitle);
    EXPECT_EQ(f.color, std::optional<QString>(u"#FFFFFF"_qs));
    EXPECT_EQ(f.displayOrder, 2);
    EXPECT_EQ(f.opacity, std::optional<double>(0.5));
    // The centre moved with the pointer: the point under the new handle position.
    const QVariantMap moved = map->unproject(c.x() + 30, c.y() - 20);
    const auto center = hortana::presentation::DroneDefaults::center(*f.geodata);
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->latitude, moved.value(u"latitude"_qs).toDouble(), 1e-7);
    EXPECT_NEAR(center->longitude, moved.value(u"longitude"_qs).toDouble(), 1e-7);
    // Outer spaces are trimmed from a title that has text; a blank one leaves the old title, as
    // checked above.
    s->setTitle(u"  Südhang  "_qs);
    EXPECT_EQ(GardenDroneLayers::editedLayer(original, s->saveValues()).fields().title, std::optional<QString>(u"Südhang"_qs));
}

TEST_F(DroneEditorTest, CancellingTheDeleteQuestionLeavesTheEditor)
{
    QQuickItem *item = editor(layer());
    // The signal is declared in QML and has no C++ member to point to, hence the string form. The
    // same holds for the other overlay signals spied on here.
    QSignalSpy deleted(item, SIGNAL(deleteRequested()));
    ASSERT_TRUE(ui.click(u"droneEditorDelete"_qs));
    ASSERT_TRUE(ui.waitForPopup(u"confirmDeleteDialog"_qs));
    ui.screenshot(u"drone_editor_delete"_qs);
    ASSERT_TRUE(ui.click(u"confirmDeleteNo"_qs));
    ASSERT_TRUE(ui.settlePopups());
    // No signal after "no" and exactly one after "yes": the delete button alone only asks.
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_TRUE(ui.item(u"droneEditorPanel"_qs)->isVisible());
    ASSERT_TRUE(ui.click(u"droneEditorDelete"_qs));
    ASSERT_TRUE(ui.waitForPopup(u"confirmDeleteDialog"_qs));
    ASSERT_TRUE(ui.click(u"confirmDeleteYes"_qs));
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return deleted.count() == 1; }));
}

TEST_F(DroneEditorTest, AMissingPictureStillOffersCancelAndDelete)
{
    QStringList logs;
    const auto previous = hortana::domain::setLogSink(
        [&logs](const QString &, const QString &message, const QString &, const QString &) { logs << message; });
    QQuickItem *item = editor(layer(), QString());
    // Put back before any check can end the test early, since the sink refers to the local `logs`.
    // The load failure is logged while editor() is still running.
    hortana::domain::setLogSink(previous);
    EXPECT_FALSE(state(item)->sizeKnown());
    EXPECT_TRUE(ui.item(u"droneEditorNote"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"droneCenter"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"droneEditorDelete"_qs)->isVisible());
    EXPECT_EQ(logs.filter(u"Drone editor image load failed: "_qs).size(), 1);
    ui.screenshot(u"drone_editor_missing"_qs);
    QSignalSpy cancelled(item, SIGNAL(cancelRequested()));
    ASSERT_TRUE(ui.click(u"droneEditorCancel"_qs));
    EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(DroneEditorTest, EscapeCancelsAndEnterInTheTitleSaves)
{
    QQuickItem *item = editor(layer());
    QSignalSpy cancelled(item, SIGNAL(cancelRequested()));
    QSignalSpy saved(item, SIGNAL(saveRequested(QVariant)));
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    // Escape only emits the signal; the overlay stays open for its owner to close, so the test can
    // go on typing into it.
    EXPECT_EQ(cancelled.count(), 1);
    ASSERT_TRUE(ui.type(ui.item(u"droneEditorTitle"_qs), u"Neu"_qs));
    QTest::keyClick(ui.window(), Qt::Key_Return);
    ASSERT_EQ(saved.count(), 1);
    // Comparing the end holds whether the typed text replaces the opening title or follows it.
    EXPECT_TRUE(saved.first().first().toMap().value(u"title"_qs).toString().endsWith(u"Neu"_qs));
}

TEST_F(DroneEditorTest, OnlyTheNewestMaskPreviewCounts)
{
    QQuickItem *item = editor(layer());
    DroneEditorState *s = state(item);
    s->setMaskColorValue(u"black"_qs);
    s->setMaskColorValue(QString());
    frames(4);
    // Two changes give three requests, as opening the editor already makes one.
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return s->previewRequests() == 3; }));
    // The black answer arrives after "none" was chosen (its mask is then cached) and is dropped.
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([] { return !hortana::services::DroneMaskHelper::cacheKeys().isEmpty(); }, 20000));
    // Two more frames give the late black answer time to reach the editor, where it must change
    // nothing.
    frames(2);
    EXPECT_FALSE(s->hasPreview());
    // Dropping an old answer must not block later ones: a new choice still gets its preview.
    s->setMaskColorValue(u"white"_qs);
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return s->hasPreview(); }, 20000));
}
