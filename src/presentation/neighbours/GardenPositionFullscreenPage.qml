// Stand-in for the full-screen boundary editor of the position maps: a map at the start
// view where each tap adds a corner of the garden's boundary; saving hands the ring and
// its area to the garden map's opener, which stores it (online only).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Map
import Hortana.GardenMap

Popup {
    id: editor
    objectName: "gardenPositionFullscreenPage"

    property var garden: ({})
    property real startLatitude: 50.5
    property real startLongitude: 9.0
    property real startZoom: 4
    property bool showDrawHint: true
    property var points: []

    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    function polygon() {
        if (points.length < 2)
            return []
        return [{points: points, borderColor: "#00C853", borderWidth: 3, fillColor: Qt.rgba(0.41, 0.94, 0.68, 0.18)}]
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        ToolBar {
            Layout.fillWidth: true
            Material.background: editor.Material.primary
            Material.foreground: "white"
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "boundaryEditorClose"
                    text: "close"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    onClicked: editor.close()
                }
                Label {
                    Layout.fillWidth: true
                    text: editor.garden.name || ""
                    font.pixelSize: 18
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "boundaryEditorUndo"
                    enabled: editor.points.length > 0
                    text: "undo"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    onClicked: editor.points = editor.points.slice(0, -1)
                }
                Button {
                    objectName: "boundaryEditorSave"
                    enabled: editor.points.length >= 3
                    text: qsTr("tSAVE")
                    flat: true
                    onClicked: {
                        if (GardenMapOpener.saveDrawnBoundary(editor.garden, {paths: [editor.points]}))
                            editor.close()
                        else
                            SnackBars.show(qsTr("tOFFLINE_GENERIC"), "error")
                    }
                }
            }
        }
        MapView {
            id: map
            objectName: "boundaryEditorMap"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Component.onCompleted: moveTo(editor.startLatitude, editor.startLongitude, editor.startZoom)
            onTapped: (latitude, longitude) => editor.points = editor.points.concat([{latitude: latitude, longitude: longitude}])
            TileLayer {
                urlTemplate: GardenMapOpener.standardTileUrl()
            }
            PolygonLayer { polygons: editor.polygon() }
            HandleLayer { handles: editor.points }
        }
    }
    Label {
        visible: editor.showDrawHint && editor.points.length === 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        padding: 12
        text: qsTr("tDRAW_GARDEN_BORDER_FIRST")
        color: "white"
        background: Rectangle { radius: 12; color: Qt.rgba(0, 0, 0, 0.7) }
    }
}
