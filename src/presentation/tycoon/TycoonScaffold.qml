// The tycoon page's layout, one layer over the other: the map square (the smaller side of
// the window) under the translucent app bar, the hint banner, the mini map, the zoom
// buttons, the climate bar or the plant panel of the phase, and the phase button. The view
// zooms to 4× on the middle of the map when a game starts and on the house after that.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Tycoon

Item {
    id: scaffold
    objectName: "tycoonScaffold"

    required property TycoonSession session
    readonly property bool landscape: width > height
    readonly property int appBarHeight: 56
    // The climate bar's height, so the phase button stands above it.
    readonly property real climateBarTop: climateBar.visible ? climateBar.height + 24 + 12 : 0

    TycoonViewTransform {
        id: view
        objectName: "tycoonView"
        side: map.width
    }

    Connections {
        target: scaffold.session
        function onCentreDue(x, y, scale) {
            Qt.callLater(() => view.centreOnTile(x, y, scale))
        }
        function onPickerDue() {
            picker.open()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Material.background
    }

    MapArea {
        id: map
        anchors.centerIn: parent
        width: Math.min(scaffold.width, scaffold.height)
        height: width
        session: scaffold.session
        view: view
    }

    HintBanner {
        anchors.top: parent.top
        anchors.topMargin: scaffold.appBarHeight + 8
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: parent.right
        // Beside the mini map, not over it.
        anchors.rightMargin: miniMap.visible ? miniMap.width + 24 : 12
        session: scaffold.session
    }

    MiniMap {
        id: miniMap
        visible: scaffold.session.hasTerrain
        anchors.top: parent.top
        anchors.topMargin: scaffold.appBarHeight + 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        session: scaffold.session
        view: view
    }

    ZoomButtons {
        id: zoom
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: scaffold.landscape ? 24 : 160
        view: view
    }

    ClimateBar {
        id: climateBar
        visible: scaffold.session.phase === "pickingClimate"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 88
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        session: scaffold.session
    }

    PlantPanel {
        visible: scaffold.session.phase === "placingPlants"
        session: scaffold.session
        landscape: scaffold.landscape
        // In a wide window the column stands below the mini map and above the zoom buttons.
        topInset: miniMap.y + miniMap.height + 12
        bottomInset: scaffold.height - zoom.y + 12
        dragLayer: scaffold
        marker: marker
    }

    PhaseCta {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 + scaffold.climateBarTop
        session: scaffold.session
    }

    TycoonAppBar {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: scaffold.appBarHeight
        session: scaffold.session
    }

    PlantPickerSheet {
        id: picker
        anchors.fill: parent
        session: scaffold.session
    }

    DragPlantMarker {
        id: marker
        visible: false
        z: 10
    }
}
