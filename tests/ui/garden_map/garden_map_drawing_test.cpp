// Drawing on the garden map as a user does it: the pencil and the type choice, the live
// area, line, dots and handles, the control panel with its measurements and messages, the
// settings and colour dialogs, the saved layers with the edited one faded, the point info
// with its elevation, and saves that fail or find no connection keeping the drawing.
#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "application/layer/draw_controller.h"
#include "domain/geometry/geometry_utils.h"
#include "presentation/core/snack_bars.h"
#include "presentation/drawing/layer_point_info.h"
#include "presentation/drawing/map_draw_layer_state.h"
#include "presentation/map/handle_layer.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"
#include "presentation/map/polyline_layer.h"
#include "services/geometry/elevation_lookup.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QSignalSpy>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::application::DrawController;
using hortana::domain::DrawModeType;
using hortana::domain::GardenLayer;
using hortana::domain::GeoPoint;
using hortana::domain::GeometryUtils;
using hortana::domain::LayerCoupling;
using hortana::domain::LatLng;
using hortana::test::UiHarness;

namespace {

GardenLayer storedLayer(qint64 id, const char *type, const char *geodata, std::optional<QString> color = u"#2E7D32"_qs,
                        std::optional<double> opacity = 0.8)
{
    GardenLayer::Fields f;
    f.id = id;
    f.gardenId = 7;
    f.type = QString::fromLatin1(type);
    f.title = u"Beet %1"_qs.arg(id);
    f.geodata = QString::fromLatin1(geodata);
    f.color = std::move(color);
    f.opacity = opacity;
    f.width = 3.0;
    return GardenLayer(f);
}

constexpr const char *bedGeometry =
    R"({"type":"Polygon","coordinates":[[[9.9999,49.9999],[10.0001,49.9999],[10.0001,50.0001],[9.9999,50.0001]]]})";

class GardenMapDrawingTest : public GardenMapSceneFixture
{
protected:
    void SetUp() override
    {
        GardenMapSceneFixture::SetUp();
        queue = std::make_shared<hortana::app::SnackBarQueue>(std::make_shared<hortana::test::FakeScheduler>());
        QObject::connect(queue.get(), &hortana::app::SnackBarQueue::currentChanged, queue.get(), [this] {
            if (queue->current())
                shown.append(queue->current()->text);
        });
        SnackBars::install(queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        GardenMapSceneFixture::TearDown();
        SnackBars::install(nullptr, nullptr, nullptr);
        LayerPointInfo::install(std::nullopt);
    }

    void openMap(QSize size = {900, 700})
    {
        open(garden(7, {gardenPlant({.id = 1, .points = {{50.0003, 10.0004}}})}), size);
        // The drawn square in the middle, clear of the panel and the buttons.
        ASSERT_TRUE(map->moveTo(50.0, 10.0, 19.0));
        settle();
        controller = &state->drawController();
        drawing = state->drawLayer();
        ASSERT_NE(drawing, nullptr);
        areas = qobject_cast<PolygonLayer *>(ui->item(u"drawAreaLayer"_qs));
        lines = qobject_cast<PolylineLayer *>(ui->item(u"drawLineLayer"_qs));
        dots = qobject_cast<MarkerLayer *>(ui->item(u"drawDotLayer"_qs));
        handles = qobject_cast<HandleLayer *>(ui->item(u"drawHandleLayer"_qs));
        ASSERT_TRUE(areas && lines && dots && handles);
        savedAreas = qobject_cast<PolygonLayer *>(ui->item(u"savedAreaLayer"_qs));
        savedLines = qobject_cast<PolylineLayer *>(ui->item(u"savedLineLayer"_qs));
        savedPins = qobject_cast<MarkerLayer *>(ui->item(u"savedPinLayer"_qs));
        ASSERT_TRUE(savedAreas && savedLines && savedPins);
    }
    [[nodiscard]] bool visible(const char *name) const
    {
        QQuickItem *item = ui->item(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    [[nodiscard]] QString text(const char *name) const
    {
        return ui->item(QString::fromLatin1(name))->property("text").toString();
    }
    [[nodiscard]] QPoint windowPoint(const LatLng &p) const { return map->mapToScene(map->toScreen(p)).toPoint(); }
    // Each press is a new tap, so no two of them make a double click.
    void tapMap(const LatLng &p)
    {
        QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier, windowPoint(p), UiHarness::newTapDelay());
        settle();
    }
    void dragFrom(const LatLng &from, QPointF by)
    {
        const QPoint start = windowPoint(from);
        QTest::mousePress(ui->window(), Qt::LeftButton, Qt::NoModifier, start, UiHarness::newTapDelay());
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(ui->window(), start + (by * (i / 8.0)).toPoint(), 20);
        QTest::mouseRelease(ui->window(), Qt::LeftButton, Qt::NoModifier, start + by.toPoint(), 150);
        settle();
    }
    void draw(DrawModeType type, const QList<GeoPoint> &points)
    {
        controller->toggleDrawMode(type);
        for (const GeoPoint &p : points)
            controller->addOrReplacePoint(p);
        settle();
    }
    QObject *openSettings()
    {
        EXPECT_TRUE(ui->click(u"panelSettings"_qs));
        EXPECT_TRUE(ui->settlePopups());
        return ui->openPopup(u"layerSettingsDialog"_qs);
    }
    // An item of a popup by name, in its content, header or footer, or a tooltip in it.
    [[nodiscard]] static QQuickItem *in(QObject *popup, const char *name)
    {
        const QString wanted = QString::fromLatin1(name);
        for (const char *part : {"contentItem", "header", "footer"}) {
            if (auto *root = popup->property(part).value<QQuickItem *>()) {
                if (QQuickItem *found = UiHarness::visualChild(root, wanted))
                    return found;
            }
        }
        return nullptr;
    }
    [[nodiscard]] static QObject *object(QObject *popup, const char *name)
    {
        const QString wanted = QString::fromLatin1(name);
        if (QObject *found = popup->findChild<QObject *>(wanted))
            return found;
        for (const char *part : {"contentItem", "header", "footer"}) {
            if (auto *root = popup->property(part).value<QQuickItem *>()) {
                if (QObject *found = root->findChild<QObject *>(wanted))
                    return found;
            }
        }
        return nullptr;
    }

    std::shared_ptr<hortana::app::SnackBarQueue> queue;
    QStringList shown;
    DrawController *controller = nullptr;
    MapDrawLayerState *drawing = nullptr;
    PolygonLayer *areas = nullptr;
    PolylineLayer *lines = nullptr;
    MarkerLayer *dots = nullptr;
    HandleLayer *handles = nullptr;
    PolygonLayer *savedAreas = nullptr;
    PolylineLayer *savedLines = nullptr;
    MarkerLayer *savedPins = nullptr;
    const QList<GeoPoint> square{{49.9999, 9.9999}, {49.9999, 10.0001}, {50.0001, 10.0001}, {50.0001, 9.9999}};
};

} // namespace

TEST_F(GardenMapDrawingTest, IdleShowsOnlyThePencilWhichStartsADrawingThatCloseDiscards)
{
    openMap();
    EXPECT_TRUE(visible("drawPencil"));
    EXPECT_FALSE(visible("layerControlPanel"));
    EXPECT_FALSE(visible("drawClose"));
    EXPECT_EQ(areas->count() + lines->count() + dots->count(), 0);
    EXPECT_TRUE(handles->handles().isEmpty());
    ui->screenshot(u"drawing_idle"_qs);

    // The pencil's type choice starts drawing; map taps add the points.
    ASSERT_TRUE(ui->click(u"drawPencil"_qs));
    ASSERT_TRUE(ui->settlePopups());
    ASSERT_TRUE(ui->openPopup(u"drawTypeChoice"_qs));
    EXPECT_EQ(ui->items(u"drawType_drone_image"_qs).size(), 0);
    ui->screenshot(u"drawing_type_choice"_qs);
    ASSERT_TRUE(ui->click(u"drawType_pathes"_qs));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(controller->mode(), DrawModeType::pathes);
    for (const GeoPoint &p : square.mid(0, 3))
        tapMap({p.latitude, p.longitude});
    ASSERT_EQ(controller->drawPoints().size(), 3);
    EXPECT_FALSE(visible("drawPencil"));
    EXPECT_TRUE(visible("layerControlPanel"));
    EXPECT_TRUE(visible("drawClose"));
    EXPECT_EQ(lines->count(), 1);
    EXPECT_EQ(dots->count(), 3);
    ui->screenshot(u"drawing_line"_qs);

    ASSERT_TRUE(ui->click(u"drawClose"_qs));
    settle();
    EXPECT_FALSE(controller->isDrawing());
    EXPECT_TRUE(controller->drawPoints().isEmpty());
    EXPECT_EQ(areas->count() + lines->count() + dots->count(), 0);
    EXPECT_TRUE(visible("drawPencil"));
    EXPECT_TRUE(saveCalls.isEmpty());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDrawingTest, AnAreaFillsFromThreePointsAndInvalidCoordinatesAreOnlyLeftOutOfTheDisplay)
{
    openMap();
    draw(DrawModeType::zones, square.mid(0, 2));
    // Two points: the line and two dots, no area.
    EXPECT_EQ(areas->count(), 0);
    ASSERT_EQ(lines->count(), 1);
    EXPECT_EQ(dots->count(), 2);
    const QColor colour = QColor::fromRgba(drawing->settings().color);
    EXPECT_EQ(lines->polylines().first().color.rgb(), colour.rgb());
    EXPECT_DOUBLE_EQ(lines->polylines().first().width, drawing->settings().width);
    EXPECT_EQ(dots->markers().first().size, QSizeF(12, 12));
    EXPECT_EQ(dots->markers().first().fillColor, QColor(Qt::white));
    EXPECT_DOUBLE_EQ(dots->markers().first().borderWidth, 3.0);

    controller->addOrReplacePoint(square[2]);
    settle();
    ASSERT_EQ(areas->count(), 1);
    const MapPolygon area = areas->polygons().first();
    EXPECT_NEAR(area.fillColor.alphaF(), 0.8 * 0.3, 0.01);
    EXPECT_EQ(area.points.size(), 4);
    EXPECT_EQ(area.points.first(), area.points.last());

    // Latitude 90 is shown; 90.0001 and a NaN are left out and logged but stay in the controller.
    LogRecorder log;
    controller->addPoint({90.0, 10.0});
    controller->addPoint({90.0001, 10.0});
    controller->addPoint({std::nan(""), 10.0});
    settle();
    EXPECT_EQ(controller->drawPoints().size(), 6);
    EXPECT_EQ(drawing->shownPoints().size(), 4);
    EXPECT_EQ(dots->count(), 4);
    // Logged at each build that leaves them out.
    EXPECT_GE(log.count(u"❌ Invalid coordinate detected: 90.0001, 10"_qs), 1);
    EXPECT_GE(log.count(u"❌ Invalid coordinate detected: nan, 10"_qs), 1);
    EXPECT_EQ(log.count(u"❌ Invalid coordinate detected: 90, "_qs), 0);
    EXPECT_EQ(drawing->pointCount(), 6);

    // A point of interest shows only its dot.
    controller->resetDrawMode();
    draw(DrawModeType::pointOfInterest, {square[0]});
    EXPECT_EQ(areas->count() + lines->count(), 0);
    EXPECT_EQ(dots->count(), 1);
    EXPECT_TRUE(text("panelMeasurements").isEmpty());
    EXPECT_FALSE(visible("panelMeasurements"));
    EXPECT_EQ(text("panelPointCount"), u"(1 Points)");
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDrawingTest, ANewTypeOrCouplingGivesFreshSettingsWhileTheLinkGivesTitleAndSubtitle)
{
    openMap();
    LayerCoupling desired(LayerCoupling::Fields{.layerStatus = u"desired"_qs,
                                                 .visionElement = u"Teich"_qs,
                                                 .label = u"Teich"_qs,
                                                 .linkedGroupId = 4});
    controller->setCoupling(desired);
    draw(DrawModeType::waterareas, square.mid(0, 2));
    EXPECT_EQ(drawing->settings().title, u"Teich");
    EXPECT_EQ(drawing->settings().subtitle, u"Desired");
    EXPECT_EQ(drawing->settings().layerStatus, u"desired"_qs);
    EXPECT_EQ(drawing->settings().visionElement, u"Teich"_qs);
    EXPECT_EQ(drawing->settings().linkedGroupId, 4);
    EXPECT_EQ(drawing->settings().opacity, 0.8);
    ASSERT_EQ(controller->drawPoints().size(), 2);

    // A changed setting, then the same type under a coupling object stored anew: fresh
    // defaults and no points left; an empty label gives the type's title.
    drawing->applySettings({{u"title"_qs, u"Mein Teich"_qs}, {u"opacity"_qs, 0.4}});
    EXPECT_EQ(drawing->settings().title, u"Mein Teich");
    controller->setCoupling(LayerCoupling(LayerCoupling::Fields{.layerStatus = u"existing"_qs, .label = QString()}));
    controller->addPoint(square[2]);
    settle();
    EXPECT_TRUE(controller->drawPoints().isEmpty());
    const QString typeTitle = hortana::domain::LayerSettingsDefaults::title(
        DrawModeType::waterareas, [](const QString &key, const QVariantMap &) { return hortana::app::translated(key); });
    EXPECT_EQ(drawing->settings().title, typeTitle);
    EXPECT_EQ(drawing->settings().subtitle, u"Existing");
    EXPECT_EQ(drawing->settings().opacity, 0.8);
    EXPECT_FALSE(drawing->settings().linkedGroupId);

    // Another type without a coupling: the type's defaults.
    controller->setCoupling(std::nullopt);
    controller->resetDrawMode();
    draw(DrawModeType::swales, {});
    EXPECT_TRUE(drawing->settings().subtitle.isEmpty());
    EXPECT_EQ(drawing->settings().color, hortana::domain::LayerSettingsDefaults::color(DrawModeType::swales));
    EXPECT_FALSE(drawing->settings().layerStatus);
}

TEST_F(GardenMapDrawingTest, ThePanelMeasuresSavesOnlyWithPointsAndSwitchesTapAddWithItsMessages)
{
    openMap();
    draw(DrawModeType::pathes, {});
    EXPECT_FALSE(ui->item(u"panelSave"_qs)->isEnabled());
    EXPECT_FALSE(visible("panelDelete"));
    // A line through points 3 m and 4 m apart.
    const GeoPoint a{50.0, 10.0};
    const GeoPoint b = GeometryUtils::offset(a, 3.0, 90.0);
    const GeoPoint c = GeometryUtils::offset(b, 4.0, 0.0);
    controller->addOrReplacePoint(a);
    settle();
    EXPECT_TRUE(ui->item(u"panelSave"_qs)->isEnabled());
    EXPECT_FALSE(visible("panelMeasurements"));
    controller->addOrReplacePoint(b);
    controller->addOrReplacePoint(c);
    settle();
    EXPECT_EQ(text("panelMeasurements"), u"Length: 7.00 m");
    EXPECT_EQ(text("panelPointCount"), u"(3 Points)");
    EXPECT_EQ(text("panelKindIcon"), hortana::domain::LayerSettingsDefaults::icon(DrawModeType::pathes));

    // Two area points: perimeter and area are both 0.
    controller->resetDrawMode();
    draw(DrawModeType::zones, square.mid(0, 2));
    EXPECT_EQ(text("panelMeasurements"), u"Perimeter: 0.00 m  •  Area: 0.00 m²");
    controller->addOrReplacePoint(square[2]);
    settle();
    EXPECT_TRUE(text("panelMeasurements").startsWith(u"Perimeter: "));
    EXPECT_FALSE(text("panelMeasurements").contains(u"Area: 0.00"));
    ui->screenshot(u"drawing_panel_area"_qs);

    // Tap-add: the plus turns into a red stop, each press replacing the message before.
    EXPECT_EQ(ui->item(u"panelTapAdd"_qs)->property("glyph").toString(), u"add");
    ASSERT_TRUE(ui->click(u"panelTapAdd"_qs));
    EXPECT_TRUE(controller->isTapAddMode());
    EXPECT_EQ(ui->item(u"panelTapAdd"_qs)->property("glyph").toString(), u"stop");
    EXPECT_EQ(ui->item(u"panelTapAdd"_qs)->property("tip").toString(), u"Stop adding points");
    ASSERT_TRUE(ui->click(u"panelTapAdd"_qs));
    EXPECT_FALSE(controller->isTapAddMode());
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.at(shown.size() - 2), hortana::app::translated(u"tTAP_ADD_MODE_ACTIVE"_qs));
    EXPECT_EQ(shown.last(), hortana::app::translated(u"tTAP_ADD_MODE_INACTIVE"_qs));
    ASSERT_TRUE(queue->current());
    EXPECT_EQ(queue->current()->text, hortana::app::translated(u"tTAP_ADD_MODE_INACTIVE"_qs));

    ASSERT_TRUE(ui->click(u"panelUndo"_qs));
    EXPECT_EQ(controller->drawPoints().size(), 2);

    // Delete is there only while a saved layer is edited.
    controller->resetDrawMode();
    const GardenLayer bed = storedLayer(31, "zones", bedGeometry);
    controller->startEditingLayer(bed, square, DrawModeType::zones);
    settle();
    EXPECT_TRUE(visible("panelDelete"));
    ASSERT_TRUE(ui->click(u"panelDelete"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !deletedLayers.isEmpty(); }));
    EXPECT_EQ(deletedLayers.first(), 31);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDrawingTest, TheSettingsDialogShowsAndAppliesItsValuesAndCancelChangesNothing)
{
    openMap();
    draw(DrawModeType::zones, square.mid(0, 3));
    const hortana::domain::LayerSettings before = drawing->settings();

    // 0.8 shows "(0.80)" and 80 in the bubble; cancel keeps everything.
    QObject *dialog = openSettings();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(in(dialog, "layerSettingsOpacityLabel")->property("text").toString(), u"Opacity (0.80)");
    QObject *bubble = object(dialog, "layerSettingsOpacityBubble");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->property("text").toString(), u"80");
    ui->screenshot(u"drawing_layer_settings"_qs);
    ui->type(in(dialog, "layerSettingsTitle"), u" Nord"_qs);
    ASSERT_TRUE(ui->click(in(dialog, "layerSettingsCancel")));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(drawing->settings(), before);

    // A stored width of 1.5 shows 2 and an opacity of 0.05 sits at 0.1 with its label, and
    // both come back unchanged from "apply"; the links stay.
    LayerCoupling linked(LayerCoupling::Fields{.layerStatus = u"existing"_qs, .visionElement = u"Hecke"_qs,
                                                .label = u"Hecke"_qs, .linkedGardenplantId = 12});
    drawing->applySettings({{u"width"_qs, 1.5}, {u"opacity"_qs, 0.05}});
    dialog = openSettings();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(in(dialog, "layerSettingsWidthValue")->property("text").toString(), u"2");
    EXPECT_DOUBLE_EQ(in(dialog, "layerSettingsWidth")->property("value").toDouble(), 1.5);
    EXPECT_EQ(in(dialog, "layerSettingsOpacityLabel")->property("text").toString(), u"Opacity (0.05)");
    EXPECT_NEAR(in(dialog, "layerSettingsOpacity")->property("value").toDouble(), 0.1, 1e-9);
    ASSERT_TRUE(ui->click(in(dialog, "layerSettingsApply")));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_DOUBLE_EQ(drawing->settings().opacity, 0.05);
    EXPECT_DOUBLE_EQ(drawing->settings().width, 1.5);
    EXPECT_EQ(drawing->settings().title, before.title);

    // A width outside 1..12 sits at the end while its label shows what is stored.
    drawing->applySettings({{u"width"_qs, 20.0}});
    dialog = openSettings();
    ASSERT_TRUE(dialog);
    EXPECT_DOUBLE_EQ(in(dialog, "layerSettingsWidth")->property("value").toDouble(), 12.0);
    EXPECT_EQ(in(dialog, "layerSettingsWidthValue")->property("text").toString(), u"20");

    // The colour dialog: alpha 0.5 applied sets the opacity to 0.5 at once.
    ASSERT_TRUE(ui->click(in(dialog, "layerSettingsColor")));
    ASSERT_TRUE(ui->settlePopups());
    QObject *colours = ui->openPopup(u"layerColorDialog"_qs);
    ASSERT_TRUE(colours);
    EXPECT_DOUBLE_EQ(in(colours, "colorArea")->width(), 300.0);
    EXPECT_DOUBLE_EQ(in(colours, "colorArea")->height(), 210.0);
    ui->screenshot(u"drawing_color_dialog"_qs);
    colours->setProperty("alpha", 0.5);
    colours->setProperty("hue", 0.0);
    colours->setProperty("saturation", 1.0);
    colours->setProperty("value", 1.0);
    EXPECT_TRUE(in(colours, "colorRgb")->property("text").toString().startsWith(u"RGB: 255, 0, 0"));
    EXPECT_EQ(in(colours, "colorHsv")->property("text").toString(), u"HSV: 0°, 100%, 100%");
    ASSERT_TRUE(ui->click(in(colours, "colorApply")));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(in(dialog, "layerSettingsOpacityLabel")->property("text").toString(), u"Opacity (0.50)");
    ASSERT_TRUE(ui->click(in(dialog, "layerSettingsApply")));
    ASSERT_TRUE(ui->settlePopups());
    // A colour's alpha is held in 16 bits.
    EXPECT_NEAR(drawing->settings().opacity, 0.5, 0.001);
    EXPECT_EQ(QColor::fromRgba(drawing->settings().color).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(areas->polygons().first().borderColor.rgb(), QColor(255, 0, 0).rgb());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDrawingTest, ALinkedLayersSettingsKeepTheirLinksThroughTheDialog)
{
    openMap();
    controller->setCoupling(LayerCoupling(LayerCoupling::Fields{.layerStatus = u"remove"_qs, .visionElement = u"Zaun"_qs,
                                                                .label = u"Zaun"_qs, .linkedGardenplantId = 12,
                                                                .linkedGroupId = 3}));
    draw(DrawModeType::zones, square.mid(0, 3));
    EXPECT_EQ(drawing->settings().subtitle, u"To be removed");
    QObject *dialog = openSettings();
    ASSERT_TRUE(dialog);
    QQuickItem *title = in(dialog, "layerSettingsTitle");
    title->setProperty("text", u"Alter Zaun"_qs);
    ASSERT_TRUE(ui->click(in(dialog, "layerSettingsApply")));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(drawing->settings().title, u"Alter Zaun");
    EXPECT_EQ(drawing->settings().layerStatus, u"remove"_qs);
    EXPECT_EQ(drawing->settings().visionElement, u"Zaun"_qs);
    EXPECT_EQ(drawing->settings().linkedGardenplantId, 12);
    EXPECT_EQ(drawing->settings().linkedGroupId, 3);
}

TEST_F(GardenMapDrawingTest, SavedLayersPaintByFamilyAndTheEditedOneFadesAndFollowsItsHandles)
{
    layers = {storedLayer(1, "zones", bedGeometry, u"#2E7D32"_qs, 0.5),
              storedLayer(2, "swales", R"({"type":"LineString","coordinates":[[9.9998,50.0002],[10.0002,50.0002]]})"),
              storedLayer(3, "pointOfInterest", R"({"type":"Point","coordinates":[10.0002,49.9998]})", u"#FF5252"_qs, 0.6),
              storedLayer(4, "drone_image", R"({"type":"Point","coordinates":[10.0,50.0]})"),
              storedLayer(5, "zones", R"({"type":"Polygon","coordinates":[[[9.99,49.99],[9.991,49.99]]]})"),
              storedLayer(6, "mystery", bedGeometry),
              storedLayer(7, "sector", R"({"type":"Polygon","coordinates":[]})"),
              // A colour the saver never writes: drawn in the type's colour, not black.
              storedLayer(8, "walls", R"({"type":"LineString","coordinates":[[9.9998,49.9997],[10.0002,49.9997]]})",
                          u"red"_qs),
              storedLayer(9, "pathes", R"({"type":"LineString","coordinates":[[9.9998,49.9996],[10.0002,49.9996]]})",
                          std::nullopt)};
    openMap();
    ASSERT_TRUE(UiHarness::waitFor([this] { return savedAreas->count() == 1; }));
    const MapPolygon bed = savedAreas->polygons().first();
    EXPECT_NEAR(bed.fillColor.alphaF(), 0.15, 0.01);
    EXPECT_NEAR(bed.borderColor.alphaF(), 0.5, 0.01);
    EXPECT_EQ(bed.borderColor.rgb(), QColor(0x2E, 0x7D, 0x32).rgb());
    EXPECT_DOUBLE_EQ(bed.borderWidth, 3.0);
    EXPECT_EQ(bed.points.size(), 5);
    // Lines 2, 8 and 9; the drone photo, the two-point area, the unknown type and the empty one paint nothing.
    ASSERT_EQ(savedLines->count(), 3);
    EXPECT_EQ(savedLines->polylines().at(1).color.rgb(),
              QColor::fromRgba(hortana::domain::LayerSettingsDefaults::color(DrawModeType::walls)).rgb());
    EXPECT_EQ(savedLines->polylines().at(2).color.rgb(),
              QColor::fromRgba(hortana::domain::LayerSettingsDefaults::color(DrawModeType::pathes)).rgb());
    ASSERT_EQ(savedPins->count(), 1);
    EXPECT_EQ(savedPins->markers().first().size, QSizeF(30, 30));
    EXPECT_NEAR(savedPins->markers().first().fillColor.alphaF(), 0.6, 0.01);
    ui->screenshot(u"drawing_saved_layers"_qs);

    // A tap inside the bed edits it: its saved area fades and the handles come on top.
    tapMap({50.00005, 10.00005});
    ASSERT_TRUE(controller->isEditing());
    ASSERT_EQ(controller->editingLayer()->id(), 1);
    EXPECT_EQ(drawing->view(), u"editing");
    ASSERT_EQ(handles->handles().size(), 4);
    EXPECT_NEAR(savedAreas->polygons().first().fillColor.alphaF(), 0.1, 0.01);
    EXPECT_NEAR(savedAreas->polygons().first().borderColor.alphaF(), 0.1, 0.01);
    ASSERT_EQ(lines->count(), 1);
    EXPECT_DOUBLE_EQ(lines->polylines().first().width, 3.0);
    EXPECT_EQ(handles->property("color").value<QColor>().rgb(), QColor(0x2E, 0x7D, 0x32).rgb());
    ui->screenshot(u"drawing_editing"_qs);

    // A dropped handle moves its point; the faded area follows.
    const LatLng corner = handles->handles().at(0);
    ASSERT_TRUE(handles->map());
    EXPECT_EQ(handles->handleAt(map->toScreen(corner)), 0);
    EXPECT_EQ(map->hitTestAt(map->toScreen(corner).x(), map->toScreen(corner).y()).value(u"kind"_qs).toString(), u"handle");
    dragFrom(corner, {-40, 30});
    ASSERT_EQ(controller->drawPoints().size(), 4);
    EXPECT_NE(controller->drawPoints().at(0), (GeoPoint{corner.latitude, corner.longitude}));
    EXPECT_EQ(savedAreas->polygons().first().points.first(),
              (LatLng{controller->drawPoints().at(0).latitude, controller->drawPoints().at(0).longitude}));

    // A long press removes the point; the area keeps three.
    const LatLng second = handles->handles().at(1);
    QTest::mousePress(ui->window(), Qt::LeftButton, Qt::NoModifier, windowPoint(second), UiHarness::newTapDelay());
    ASSERT_TRUE(UiHarness::waitFor([this] { return controller->drawPoints().size() == 3; }));
    QTest::mouseRelease(ui->window(), Qt::LeftButton, Qt::NoModifier, windowPoint(second), 50);
    settle();
    EXPECT_EQ(controller->drawPoints().size(), 3);
    EXPECT_EQ(savedAreas->polygons().first().points.size(), 4);
    EXPECT_EQ(handles->handles().size(), 3);

    // A drop for a point that is gone changes nothing.
    const QList<GeoPoint> now = controller->drawPoints();
    drawing->dropHandle(5, 50.0, 10.0);
    EXPECT_EQ(controller->drawPoints(), now);

    // A point of interest being edited keeps its pin at full opacity.
    controller->resetDrawMode();
    controller->startEditingLayer(state->gardenLayers().at(2), {{49.9998, 10.0002}}, DrawModeType::pointOfInterest);
    settle();
    EXPECT_NEAR(savedPins->markers().first().fillColor.alphaF(), 0.6, 0.01);
    EXPECT_EQ(handles->handles().size(), 1);
    EXPECT_EQ(lines->count(), 0);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDrawingTest, SettingsAppliedWhileEditingSurviveHandleChangesAndABadColourFallsBack)
{
    layers = {storedLayer(1, "zones", bedGeometry, u"#12"_qs)};
    openMap();
    ASSERT_TRUE(UiHarness::waitFor([this] { return savedAreas->count() == 1; }));
    // The unreadable colour text gives the type's colour in the saved layer and in the edit.
    const std::uint32_t zones = hortana::domain::LayerSettingsDefaults::color(DrawModeType::zones);
    EXPECT_EQ(savedAreas->polygons().first().borderColor.rgb(), QColor::fromRgba(zones).rgb());
    tapMap({50.00005, 10.00005});
    ASSERT_TRUE(controller->isEditing());
    EXPECT_EQ(drawing->settings().color, zones);
    EXPECT_EQ(drawing->settings().title, u"Beet 1");

    drawing->applySettings({{u"title"_qs, u"Gemüse"_qs}, {u"color"_qs, QColor(0x3F, 0x51, 0xB5)}, {u"width"_qs, 6.0}});
    const LatLng corner = handles->handles().at(0);
    dragFrom(corner, {30, 30});
    ASSERT_NE(controller->drawPoints().at(0), (GeoPoint{corner.latitude, corner.longitude}));
    controller->setTapAddMode(true);
    controller->insertPointAtNearestSegment({50.0, 10.0002});
    settle();
    EXPECT_EQ(drawing->settings().title, u"Gemüse");
    EXPECT_EQ(drawing->settings().width, 6.0);
    EXPECT_EQ(QColor::fromRgba(drawing->settings().color).rgb(), QColor(0x3F, 0x51, 0xB5).rgb());

    // Editing another layer (or the same one again) takes its stored settings.
    controller->resetDrawMode();
    settle();
    tapMap({50.00005, 10.00005});
    ASSERT_TRUE(controller->isEditing());
    EXPECT_EQ(drawing->settings().title, u"Beet 1");
}

TEST_F(GardenMapDrawingTest, APointsInfoShowsItsCoordinatesAndElevation)
{
    layers = {storedLayer(1, "zones", bedGeometry)};
    openMap();
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<std::optional<double>>(GeoPoint)> lookup;
        QString elevation;
        QColor colour;
    };
    // Nothing listens on the discard port: the lookup fails at once.
    hortana::domain::MapServiceHosts unreachable = tiles.hosts();
    unreachable.openElevation = u"http://127.0.0.1:9"_qs;
    QNetworkAccessManager network;
    const Case cases[] = {
        {"an answer", [](GeoPoint) -> QCoro::Task<std::optional<double>> { co_return 412.36; }, u"412.4 m"_qs,
         QColor(Qt::black)},
        {"a failing lookup",
         [](GeoPoint) -> QCoro::Task<std::optional<double>> {
             throw std::runtime_error("boom");
             co_return std::nullopt;
         },
         u"No data"_qs, QColor(0x75, 0x75, 0x75)},
        {"the map services down",
         [&network, unreachable](GeoPoint p) -> QCoro::Task<std::optional<double>> {
             const hortana::services::ElevationLookup lookup(network, unreachable);
             co_return co_await lookup.getElevation(p);
         },
         u"No data"_qs, QColor(0x75, 0x75, 0x75)},
    };
    controller->startEditingLayer(state->gardenLayers().first(), {{47.5, 9.25}, {47.5001, 9.25}, {47.5001, 9.2501}},
                                  DrawModeType::zones);
    drawing->applySettings({{u"title"_qs, u"Kräuterbeet"_qs}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogRecorder log;
        LayerPointInfo::install(c.lookup);
        drawing->tapHandle(0);
        ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"layerPointInfoDialog"_qs) != nullptr; }, 20000));
        QObject *dialog = ui->openPopup(u"layerPointInfoDialog"_qs);
        ASSERT_TRUE(UiHarness::waitFor([dialog] { return !dialog->property("loading").toBool(); }, 20000));
        ASSERT_TRUE(ui->settlePopups());
        EXPECT_EQ(in(dialog, "pointInfoLatitude")->property("text").toString(), u"Lat: 47.500000");
        EXPECT_EQ(in(dialog, "pointInfoLongitude")->property("text").toString(), u"Lng: 9.250000");
        EXPECT_EQ(in(dialog, "pointInfoTitle")->property("text").toString(), u"Kräuterbeet");
        EXPECT_EQ(in(dialog, "pointInfoType")->property("text").toString(),
                  hortana::app::translated(hortana::domain::LayerSettingsDefaults::titleKey(DrawModeType::zones)));
        EXPECT_EQ(in(dialog, "pointInfoElevation")->property("text").toString(), c.elevation);
        EXPECT_EQ(in(dialog, "pointInfoElevation")->property("color").value<QColor>(), c.colour);
        if (c.elevation == u"No data" && std::string(c.name) == "a failing lookup") {
            EXPECT_EQ(log.count(u"⚠️ Failed to fetch elevation: boom"_qs), 1);
        }
        ui->screenshot(u"drawing_point_info_"_qs + (c.elevation == u"No data" ? u"no_data"_qs : u"elevation"_qs));
        ASSERT_TRUE(ui->click(in(dialog, "pointInfoClose")));
        ASSERT_TRUE(ui->settlePopups());
    }
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDrawingTest, ASavedDrawingJoinsTheMapAndAFailedOrOfflineSaveKeepsIt)
{
    openMap();
    // Offline: nothing is sent and the drawing stays as it was.
    online = false;
    draw(DrawModeType::zones, square.mid(0, 3));
    drawing->applySettings({{u"title"_qs, u"Beet Süd"_qs}});
    ASSERT_TRUE(ui->click(u"panelSave"_qs));
    settle();
    EXPECT_TRUE(saveCalls.isEmpty());
    EXPECT_EQ(controller->drawPoints().size(), 3);
    EXPECT_EQ(drawing->settings().title, u"Beet Süd");
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), hortana::app::translated(u"tOFFLINE_GENERIC"_qs));

    // A save that yields nothing brings type, points, link and settings back.
    online = true;
    const LayerCoupling link(LayerCoupling::Fields{.layerStatus = u"existing"_qs, .label = u"Beet"_qs, .linkedGroupId = 2});
    controller->resetDrawMode();
    controller->setCoupling(link);
    draw(DrawModeType::zones, square.mid(0, 3));
    drawing->applySettings({{u"title"_qs, u"Beet Süd"_qs}, {u"width"_qs, 5.0}});
    saveAnswer = [](const SaveCall &) { return std::nullopt; };
    QSignalSpy messages(drawing, &MapDrawLayerState::message);
    ASSERT_TRUE(ui->click(u"panelSave"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return saveCalls.size() == 1; }));
    settle();
    EXPECT_EQ(saveCalls.first().type, DrawModeType::zones);
    EXPECT_EQ(saveCalls.first().gardenId, 7);
    ASSERT_TRUE(controller->isDrawing());
    EXPECT_EQ(controller->mode(), DrawModeType::zones);
    EXPECT_EQ(controller->drawPoints(), square.mid(0, 3));
    EXPECT_EQ(controller->coupling(), std::optional<LayerCoupling>(link));
    EXPECT_EQ(drawing->settings().title, u"Beet Süd");
    EXPECT_EQ(drawing->settings().width, 5.0);
    EXPECT_EQ(drawing->settings().linkedGroupId, 2);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().at(0).toString(), u"tLAYER_SAVE_FAILED");
    EXPECT_EQ(state->layerCount(), 0);

    // A save that succeeds closes the drawing and paints the layer.
    saveAnswer = nullptr;
    ASSERT_TRUE(ui->click(u"panelSave"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return state->layerCount() == 1; }));
    settle();
    EXPECT_FALSE(controller->isDrawing());
    EXPECT_EQ(saveCalls.last().settings.title, u"Beet Süd");
    EXPECT_EQ(savedAreas->count(), 1);

    // Editing it and saving again replaces it in its place.
    tapMap({50.00005, 10.00005});
    ASSERT_TRUE(controller->isEditing());
    controller->replacePoint(0, {49.99985, 9.99985});
    ASSERT_TRUE(ui->click(u"panelSave"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return saveCalls.size() == 3; }));
    settle();
    EXPECT_EQ(state->layerCount(), 1);
    EXPECT_TRUE(saveCalls.last().editing);
    EXPECT_FALSE(controller->isDrawing());
    ui->screenshot(u"drawing_saved"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDrawingTest, TheNarrowMapKeepsThePanelAndButtonsInside)
{
    openMap({420, 760});
    draw(DrawModeType::zones, square.mid(0, 3));
    QQuickItem *panel = ui->item(u"layerControlPanel"_qs);
    const QRectF inWindow = panel->mapRectToScene(panel->boundingRect());
    EXPECT_GE(inWindow.left(), 69.0);
    EXPECT_LE(inWindow.right(), 420.0 - 69.0);
    ui->screenshot(u"drawing_narrow"_qs);
    controller->resetDrawMode();
    controller->startEditingLayer(storedLayer(31, "zones", bedGeometry), square, DrawModeType::zones);
    settle();
    ui->screenshot(u"drawing_narrow_editing"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}
