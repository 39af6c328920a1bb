// Drone photo overlays on a real map under Xvfb: square pixels from scaleX alone and
// unsigned scales, clamped opacity, nothing below one pixel and back without a reload, the
// ground corners on a turned map, which changes reload, the brightness read from a grab,
// bad centre text, and an older slow load that must not replace a newer one.
#include "presentation/drone/drone_overlay_state.h"
#include "ui/drone/drone_scene_fixture.h"

#include "domain/core/logger.h"
#include "presentation/drone/drone_footprint.h"

#include <cmath>

using hortana::presentation::DroneFootprint;
using hortana::presentation::DroneOverlayState;

namespace {

// Places drone photos on a live map and checks both the geometry the overlay works out and the
// colours that reach the window. overlay() fills in a default picture and place and returns once
// the picture is loaded; state() then gives the computed box, angle, opacity and load count, while
// pixelAt() renders and samples one point. The expected colours follow from the white map
// background and plain-coloured pictures set up beforehand. Tests that need the time before
// loading ends, or a bad centre, create the item with make() themselves.
class DroneOverlayTest : public hortana::test::DroneSceneFixture
{
protected:
    void SetUp() override
    {
        DroneSceneFixture::SetUp();
        // The camera looks at the same place as overlay()'s default point, so the photo lies in
        // the middle of the map.
        openMap({640, 480}, 48.0, 11.5, 19.0);
        // The blended colours expected below are worked out over white.
        map->setBackgroundColor(Qt::white);
        picture(u"photo.png"_qs, {200, 100}, QColor(100, 100, 100));
    }

    QQuickItem *overlay(QVariantMap properties)
    {
        // The caller's value wins; the default only fills a key that is absent. The place below is
        // handled alike.
        properties.insert(u"reference"_qs, properties.value(u"reference"_qs, u"photo.png"_qs));
        properties.insert(u"geodata"_qs, properties.value(u"geodata"_qs, u"{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}"_qs));
        QQuickItem *item = make(u"OverlayDroneImageLayer"_qs, properties);
        // EXPECT and not ASSERT, because a function that returns a value cannot use gtest's fatal
        // checks. A failed load is reported here and the item is still returned.
        EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return state(item) && state(item)->loaded(); }, 20000));
        return item;
    }
    static DroneOverlayState *state(QQuickItem *item)
    {
        // Accepts a null item, so the wait in overlay() can poll it without a check of its own.
        return item ? item->property("droneState").value<DroneOverlayState *>() : nullptr;
    }
    // The window's pixel at a map point, once the picture is drawn.
    QColor pixelAt(QPointF point)
    {
        // Property changes only reach the window with the next rendered frames, so an immediate
        // grab could show the old picture.
        frames(3);
        const QImage grab = ui.window()->grabWindow();
        // The grab is in device pixels and scene points are not: at a ratio of 2, the point 100,
        // 50 is read at 200, 100.
        const QPointF scene = map->mapToScene(point) * ui.window()->devicePixelRatio();
        return grab.pixelColor(scene.toPoint());
    }
};

} // namespace

TEST_F(DroneOverlayTest, ScaleXAloneDrawsSquarePixelsAndSignsAreIgnored)
{
    QQuickItem *reference = overlay({{u"scaleX"_qs, 1e-6}, {u"scaleY"_qs, 1e-6}});
    const double width = state(reference)->boxWidth(), height = state(reference)->boxHeight();
    // Guards the comparisons below, which boxes of no size would pass as well.
    ASSERT_GT(width, 10);
    struct Case
    {
        const char *name;
        QVariantMap values;
    };
    const Case cases[] = {
        {"only scaleX", {{u"scaleX"_qs, 1e-6}}},
        {"negative scales", {{u"scaleX"_qs, -1e-6}, {u"scaleY"_qs, -1e-6}}},
        {"negative x, positive y", {{u"scaleX"_qs, -1e-6}, {u"scaleY"_qs, 1e-6}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *item = overlay(c.values);
        EXPECT_NEAR(state(item)->boxWidth(), width, 1e-6);
        EXPECT_NEAR(state(item)->boxHeight(), height, 1e-6);
        delete item;
    }
    // 200 × 100 pixels of 1e-6° each way: on the map a degree of latitude is 1/cos φ as long.
    EXPECT_NEAR(height / width, 0.5 / std::cos(48.0 * M_PI / 180.0), 0.01);
}

TEST_F(DroneOverlayTest, OpacityIsClampedToWhatCanBeDrawn)
{
    QQuickItem *item = overlay({{u"layerOpacity"_qs, 1.7}});
    EXPECT_EQ(state(item)->drawnOpacity(), 1.0);
    EXPECT_EQ(pixelAt(middle()), QColor(100, 100, 100));
    item->setProperty("layerOpacity", -0.2);
    EXPECT_EQ(state(item)->drawnOpacity(), 0.0);
    EXPECT_EQ(pixelAt(middle()), QColor(Qt::white));
    // An invalid QVariant means no opacity is set, which gives the default and not 0.
    item->setProperty("layerOpacity", QVariant());
    EXPECT_DOUBLE_EQ(state(item)->drawnOpacity(), 0.8);
    ui.screenshot(u"drone_overlay"_qs);
}

TEST_F(DroneOverlayTest, BelowOnePixelNothingIsDrawnAndZoomingBackShowsItWithoutAReload)
{
    QQuickItem *item = overlay({});
    DroneOverlayState *s = state(item);
    ASSERT_TRUE(s->shown());
    const int loads = s->loadCount();
    // Each zoom level halves the size on screen, so eleven levels down the box is 2048 times
    // smaller.
    ASSERT_TRUE(map->moveTo(48.0, 11.5, 8.0));
    EXPECT_LT(s->boxWidth(), 1.0);
    EXPECT_FALSE(s->shown());
    EXPECT_EQ(pixelAt(middle()), QColor(Qt::white));
    ASSERT_TRUE(map->moveTo(48.0, 11.5, 19.0));
    EXPECT_TRUE(s->shown());
    // The picture stays loaded while hidden, so only its visibility changes.
    EXPECT_EQ(s->loadCount(), loads);
    // The default opacity 0.8 over white.
    EXPECT_NEAR(pixelAt(middle()).red(), 100 * 0.8 + 255 * 0.2, 2);
}

TEST_F(DroneOverlayTest, OnATurnedMapThePictureKeepsItsGroundCorners)
{
    QQuickItem *item = overlay({{u"scaleX"_qs, 1e-6}, {u"layerRotation"_qs, 0.0}});
    ASSERT_TRUE(map->rotateTo(30.0));
    DroneOverlayState *s = state(item);
    // Scales are degrees per picture pixel. Half the height is 100 × 1e-6 / 2 = 5e-5° of latitude
    // and half the width 1e-4° of longitude, measured from the centre.
    const double sx = 1e-6, sy = 1e-6, w = 200, h = 100;
    // The ground corners of the unturned photo, projected with the turned camera.
    const QPointF groundTopLeft = map->project(48.0 + h * sy / 2, 11.5 - w * sx / 2);
    const QPointF groundBottomRight = map->project(48.0 - h * sy / 2, 11.5 + w * sx / 2);
    const double a = s->angleDegrees() * M_PI / 180.0;
    const QPointF c(s->boxX() + s->boxWidth() / 2, s->boxY() + s->boxHeight() / 2);
    // Turns an offset from the box's centre by the drawn angle. With y pointing down, a positive
    // angle is clockwise: at 90° an offset to the right ends up below the centre.
    auto turned = [&](double x, double y) { return c + QPointF(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)); };
    const QPointF topLeft = turned(-s->boxWidth() / 2, -s->boxHeight() / 2);
    const QPointF bottomRight = turned(s->boxWidth() / 2, s->boxHeight() / 2);
    // Only the size of the angle is checked here; a wrong direction would show in the corners
    // below.
    EXPECT_NEAR(std::abs(s->angleDegrees()), 30.0, 0.5);
    // Mercator is not exactly affine over the photo; a pixel is the bound.
    EXPECT_NEAR(topLeft.x(), groundTopLeft.x(), 1.0);
    EXPECT_NEAR(topLeft.y(), groundTopLeft.y(), 1.0);
    EXPECT_NEAR(bottomRight.x(), groundBottomRight.x(), 1.0);
    EXPECT_NEAR(bottomRight.y(), groundBottomRight.y(), 1.0);
    ui.screenshot(u"drone_overlay_turned"_qs);
}

TEST_F(DroneOverlayTest, OnlyTheReferenceMaskColourOrToleranceReload)
{
    QQuickItem *item = overlay({{u"maskColor"_qs, u"black"_qs}, {u"maskTolerance"_qs, 0.1}});
    DroneOverlayState *s = state(item);
    const int loads = s->loadCount();
    // These four only affect how the loaded picture is drawn, so the count must stand still and
    // the picture stay loaded.
    item->setProperty("layerOpacity", 0.3);
    item->setProperty("brightness", 0.4);
    item->setProperty("scaleX", 5e-7);
    item->setProperty("layerRotation", 1.0);
    frames(2);
    EXPECT_EQ(s->loadCount(), loads);
    EXPECT_TRUE(s->loaded());
    item->setProperty("maskTolerance", 0.2);
    // The count must be exactly one higher, so a second load for the same change would fail the
    // wait.
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return s->loadCount() == loads + 1 && s->loaded(); }, 20000));
    // A masked picture is made in memory and served by an image provider, while an unmasked one is
    // read straight from its file.
    EXPECT_TRUE(s->source().scheme() == u"image");
    item->setProperty("maskColor", QString());
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return s->loadCount() == loads + 2 && s->loaded(); }, 20000));
    EXPECT_TRUE(s->source().isLocalFile());
}

TEST_F(DroneOverlayTest, BrightnessShiftsEachChannelOnStraightColourAndKeepsAlpha)
{
    // Half-transparent grey: a brightness that touched alpha would change the blend with white.
    picture(u"half.png"_qs, {200, 100}, QColor(100, 100, 100, 128));
    QQuickItem *item = overlay({{u"reference"_qs, u"half.png"_qs}, {u"layerOpacity"_qs, 1.0}});
    // Alpha 128 lets about half the white through: 100 × 0.502 + 127 is about 177.
    const QColor plain = pixelAt(middle());
    EXPECT_NEAR(plain.red(), 100 * 128 / 255.0 + 255 * (1 - 128 / 255.0), 2);
    item->setProperty("brightness", 0.2);
    const QColor bright = pixelAt(middle());
    // 0.2 adds 51 to the colour before alpha is applied, so 151 × 0.502 + 127 is about 203. Added
    // after alpha, it would give about 228.
    EXPECT_NEAR(bright.red(), 151 * 128 / 255.0 + 255 * (1 - 128 / 255.0), 2);
    EXPECT_EQ(bright.red(), bright.green());
    EXPECT_EQ(bright.red(), bright.blue());
    // Far below the range the channels stop at 0, and the 127 from the white behind is all that
    // remains.
    item->setProperty("brightness", -2.0);
    EXPECT_NEAR(pixelAt(middle()).red(), 255 * (1 - 128 / 255.0), 2);

    // Opaque: exactly 51 more per channel.
    QQuickItem *opaque = overlay({{u"layerOpacity"_qs, 1.0}, {u"brightness"_qs, 0.2}});
    // Lifted above the half-transparent photo at the same place, so that the sample shows this one
    // alone.
    opaque->setZ(1);
    EXPECT_NEAR(pixelAt(middle()).red(), 151, 1);
}

TEST_F(DroneOverlayTest, BadCentreTextLogsOncePerChangeAndDrawsNothing)
{
    QStringList logs;
    const auto previous = hortana::domain::setLogSink(
        [&logs](const QString &, const QString &message, const QString &, const QString &) { logs << message; });
    QQuickItem *item = make(u"OverlayDroneImageLayer"_qs, {{u"reference"_qs, u"photo.png"_qs}, {u"geodata"_qs, u"not json"_qs}});
    DroneOverlayState *s = state(item);
    // The picture loads even without a usable centre; only the drawing is held back.
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return s->loaded(); }, 20000));
    // Moving the camera places the overlay anew, yet must not log the same bad text again.
    map->moveTo(48.0, 11.5, 18.5);
    frames(2);
    EXPECT_FALSE(s->shown());
    EXPECT_EQ(logs.filter(u"Drone overlay: bad geodata: "_qs).size(), 1);
    // Readable JSON without coordinates is bad too, and as a new text it is logged once more.
    item->setProperty("geodata", u"{\"type\":\"Point\"}"_qs);
    EXPECT_EQ(logs.filter(u"Drone overlay: bad geodata: "_qs).size(), 2);
    item->setProperty("geodata", u"{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}"_qs);
    EXPECT_TRUE(s->shown());
    hortana::domain::setLogSink(previous);
}

TEST_F(DroneOverlayTest, AnOlderSlowerLoadDoesNotReplaceANewerOne)
{
    // The pictures differ in shape as well as colour, so the box's proportions tell which one is
    // in use.
    picture(u"slow.png"_qs, {200, 100}, QColor(200, 0, 0));
    picture(u"fast.png"_qs, {100, 100}, QColor(0, 0, 200));
    m_delays[u"slow.png"_qs] = 600;
    // Not made by overlay(), which would wait until the slow picture is loaded; the reference has
    // to change while that load is still running.
    QQuickItem *item = make(u"OverlayDroneImageLayer"_qs,
                            {{u"reference"_qs, u"slow.png"_qs},
                             {u"geodata"_qs, u"{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}"_qs}});
    DroneOverlayState *s = state(item);
    // The count rises when a load starts, so this shows the slow one is under way and not that it
    // has ended.
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return s->loadCount() == 1; }));
    item->setProperty("reference", u"fast.png"_qs);
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return s->loaded(); }, 20000));
    EXPECT_TRUE(s->source().toLocalFile().endsWith(u"fast.png"_qs));
    // The slow answer arrives later and is dropped.
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return m_resolved[u"slow.png"_qs] == 1; }, 20000));
    frames(2);
    EXPECT_TRUE(s->source().toLocalFile().endsWith(u"fast.png"_qs));
    // The square picture gives a width of about 0.67 times the height. With the slow picture's 200
    // × 100 it would be about 1.34 times.
    EXPECT_NEAR(s->boxWidth(), s->boxHeight() * std::cos(48.0 * M_PI / 180.0), 1.0);
}
