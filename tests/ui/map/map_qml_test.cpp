// The map declared in QML, with its layers as child items and their shapes as
// plain JavaScript objects, as the feature pages write it.
#include "support/ui_harness.h"

#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>

using hortana::presentation::MapView;
using hortana::presentation::MarkerLayer;
using hortana::presentation::PolygonLayer;
using hortana::test::UiHarness;

// Builds a whole page from a QML string and checks it from C++ in three ways: the values the
// layers took from the JavaScript objects, the pixels they draw, and the key that a click brings
// back to a QML handler. The C++ side finds the items by objectName, so those names must match the
// strings in the page.
TEST(MapQmlTest, LayersDeclaredInQmlDrawAndTakeTaps)
{
    UiHarness ui;
    QQmlComponent component(&ui.engine());
    component.setData(R"(
import QtQuick
import QtQuick.Controls.Material
import Hortana.Map
ApplicationWindow {
    width: 640; height: 480; visible: true
    property string lastTap: ""
    MapView {
        id: map
        objectName: "map"
        anchors.fill: parent
        latitude: 50; longitude: 10; zoom: 18
        PolygonLayer {
            objectName: "boundary"
            polygons: [{ points: [{latitude: 49.9996, longitude: 9.9994}, {latitude: 50.0004, longitude: 9.9994},
                                  {latitude: 50.0004, longitude: 10.0006}, {latitude: 49.9996, longitude: 10.0006}],
                         fillColor: "#8069F0AE", borderColor: "#00C853", borderWidth: 3 }]
        }
        MarkerLayer {
            objectName: "plants"
            upright: true
            tappable: true
            markers: [{ latitude: 50, longitude: 10, width: 28, height: 28, fillColor: "#C62828",
                        label: "Apfel", key: "apple" }]
            onTapped: (index, key) => lastTap = key
        }
        NorthArrowButton { map: map; anchors.top: parent.top; anchors.right: parent.right; anchors.margins: 8 }
        ScaleBar { map: map; anchors.bottom: parent.bottom; anchors.horizontalCenter: parent.horizontalCenter }
    }
}
)",
                      QUrl(u"qrc:/test/MapPage.qml"_qs));
    // Declared after the harness and the component, so the window is destroyed before the engine
    // it runs in. A page that fails to compile gives null, and the assertion then prints the QML
    // errors.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *map = window->findChild<MapView *>(u"map"_qs);
    auto *boundary = window->findChild<PolygonLayer *>(u"boundary"_qs);
    auto *plants = window->findChild<MarkerLayer *>(u"plants"_qs);
    ASSERT_TRUE(map && boundary && plants);
    ASSERT_TRUE(QTest::qWaitFor([map] { return map->isReady(); }));
    EXPECT_EQ(boundary->count(), 1);
    // The page gives colours as strings, so this checks that "#00C853" arrived as a QColor.
    EXPECT_EQ(boundary->polygons().first().borderColor, QColor(0x00, 0xC8, 0x53));
    EXPECT_EQ(plants->markers().first().label, u"Apfel");
    // The separate width and height of the JavaScript object end up as one QSizeF.
    EXPECT_EQ(plants->markers().first().size, QSizeF(28, 28));

    UiHarness::waitForFrames(window, 2);
    const QImage shot = window->grabWindow();
    // The map fills the 640 by 480 window and is centred on 50, 10, the marker's own position, so
    // the marker covers pixel 320, 240 and hides the boundary's half-transparent fill.
    EXPECT_EQ(shot.pixelColor(320, 240), QColor(0xC6, 0x28, 0x28));
    // This is the boundary's north-west corner. The pixel just below it must have the pure border
    // colour, with no fill or background mixed in.
    const QPointF corner = map->project(50.0004, 9.9994);
    EXPECT_EQ(shot.pixelColor(corner.toPoint() + QPoint(0, 1)), QColor(0x00, 0xC8, 0x53));
    shot.save(qEnvironmentVariable("HORTANA_SCREENSHOT_DIR") + u"/map_qml_page.png"_qs);

    // The property is read straight after the click without waiting, so the tap has to reach the
    // QML handler before mouseClick returns.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(320, 240));
    EXPECT_EQ(root->property("lastTap").toString(), u"apple");
}
