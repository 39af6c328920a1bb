// The live drawing layer of the garden map, its topmost layer: idle only the pencil
// button; while a layer is drawn its area, line and dots, while a saved one is edited its
// handles, each time with the control panel and the close button.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Map
import Hortana.MapLayers
import Hortana.Drawing

Item {
    id: root
    objectName: "mapDrawLayer"

    property MapView map
    // The page's DrawController.
    property QtObject controller
    property int gardenId: 0
    // The garden's plants as the page holds them, for the link to a plant.
    property var gardenPlants
    // A type was chosen for a new layer: the page starts drawing it.
    signal modeSelected(string name)
    // A preset shape of the type waits for the map tap that places it.
    signal presetShape(string name, var choice)
    readonly property alias layerState: layerState

    function showLayerPointInfoDialog(info) {
        return Dialogs.open(pointInfoDialog, root, {info: info})
    }

    MapDrawLayerState {
        id: layerState
        controller: root.controller
        areaLayer: areaLayer
        lineLayer: lineLayer
        dotLayer: dotLayer
        handleLayer: handleLayer
        onMessage: (key, durationMs) => SnackBars.show(qsTr(key), key === "tOFFLINE_GENERIC" || key === "tLAYER_SAVE_FAILED" ? "error" : "primary", durationMs)
        onPointInfoRequested: info => root.showLayerPointInfoDialog(info)
    }

    // The map layers are children of the map, above the ones it already has.
    PolygonLayer {
        id: areaLayer
        objectName: "drawAreaLayer"
        parent: root.map
    }
    PolylineLayer {
        id: lineLayer
        objectName: "drawLineLayer"
        parent: root.map
    }
    MarkerLayer {
        id: dotLayer
        objectName: "drawDotLayer"
        parent: root.map
        upright: true
    }
    HandleLayer {
        id: handleLayer
        objectName: "drawHandleLayer"
        parent: root.map
        handleSize: 28
        dotDiameter: 14
        dragDiameter: 18
        // Read by the map: a held handle removes its point.
        property bool longPressEnabled: true
        onTapped: index => layerState.tapHandle(index)
        onLongPressed: index => layerState.longPressHandle(index)
        onDragEnded: (index, latitude, longitude) => layerState.dropHandle(index, latitude, longitude)
    }

    Component {
        id: pointInfoDialog
        LayerPointInfoDialog {}
    }
    DrawDialog {
        id: drawDialog
    }

    RoundButton {
        id: pencil
        objectName: "drawPencil"
        visible: layerState.view === "idle"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8
        anchors.bottomMargin: 210
        width: 36
        height: 36
        padding: 0
        Material.background: "#1E88E5"
        Material.elevation: 2
        ToolTip.visible: hovered
        ToolTip.text: qsTr("tDRAW_LAYER")
        contentItem: Text {
            text: "edit"
            font.family: "Material Icons"
            font.pixelSize: 20
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: drawDialog.show(root, name => root.modeSelected(name), root.controller, root.gardenId,
                                   root.gardenPlants, (name, choice) => root.presetShape(name, choice))
    }

    LayerControlPanel {
        id: panel
        objectName: "layerControlPanel"
        visible: layerState.view !== "idle"
        layerState: layerState
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 70
        anchors.rightMargin: 70
        anchors.bottomMargin: 35
    }

    RoundButton {
        id: closeButton
        objectName: "drawClose"
        visible: layerState.view !== "idle"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 60
        anchors.bottomMargin: 170
        width: 44
        height: 44
        padding: 0
        flat: true
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.5)
        }
        contentItem: Text {
            text: "close"
            font.family: "Material Icons"
            font.pixelSize: 28
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: layerState.close()
    }

    Component.onDestruction: layerState.dispose()
}
