// The boundary editor panel: the hint with undo and delete, the perimeter and area of
// what is drawn, the map with its cross-hair, and the buttons that start and close a
// ring, set a corner and save. Before the final save the owner is asked whether it can
// store now (canSave); saving hands {"paths", "size"} to saved(), a delete null.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Positions

ColumnLayout {
    id: root
    objectName: "gardenPositionTile"

    // The garden's stored geo data ({"paths": ...}), or null.
    property var gardenGeoData: null
    // Where the garden's plants stand ([{latitude, longitude}, ...]), drawn beside the boundary.
    property var plantPoints: []
    property string gardenName
    // Asked before the final save; false shows the offline message and keeps the drawing.
    property var canSave: function() { return true }
    property bool expandMap: false
    property bool allowFullscreen: false
    property var initialCenter: null
    property real initialZoom: 16
    readonly property alias editor: logic
    signal saved(var result)

    spacing: 8

    GardenPositionTileState {
        id: logic
        geoData: root.gardenGeoData
        onSaved: result => root.saved(result)
        onGenerationChanged: Qt.callLater(boundaryMap.fit)
    }
    GardenMapController { id: controller }

    function finalSave() {
        if (!root.canSave()) {
            SnackBars.show(qsTr("tOFFLINE_GENERIC"), "error")
            return
        }
        const key = logic.finalSave()
        if (key !== "")
            SnackBars.show(qsTr(key), "plain", 2000)
    }
    // Made when asked for: the page holds a panel of its own.
    function openFullscreen() {
        const page = Dialogs.open(Qt.createComponent(Qt.resolvedUrl("GardenPositionFullscreenPage.qml")), root,
                                  {gardenGeoData: root.gardenGeoData, gardenName: root.gardenName,
                                   plantPoints: root.plantPoints,
                                   canSave: root.canSave, initialCenter: root.initialCenter,
                                   initialZoom: root.initialZoom, showDrawFirstHint: false})
        if (page)
            page.saved.connect(result => root.saved(result))
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Label {
            objectName: "positionHint"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: logic.hintKey === "" ? "" : qsTr(logic.hintKey)
        }
        ToolButton {
            objectName: "positionUndo"
            text: "undo"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            onClicked: logic.undo()
        }
        ToolButton {
            objectName: "positionDelete"
            text: "delete"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            onClicked: logic.reset()
        }
    }
    Label {
        objectName: "boundaryFigures"
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        visible: logic.mapPoints.length > 0
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: "#757575"
        text: qsTr("tPERIMETER") + ": " + logic.perimeter.toFixed(2) + " m  •  " + qsTr("tAREA") + ": "
              + logic.sizeText
    }

    GardenMap {
        id: boundaryMap
        Layout.fillWidth: true
        Layout.fillHeight: root.expandMap
        Layout.preferredHeight: root.expandMap ? -1 : 300
        Layout.minimumHeight: root.expandMap ? 200 : 300
        points: logic.mapPoints
        paths: logic.mapPoints.length > 0 ? [logic.mapPoints] : []
        currentPath: logic.currentPath
        plantPoints: root.plantPoints
        controller: controller
        fullscreenButton: root.allowFullscreen
        initialCenter: root.initialCenter
        initialZoom: root.initialZoom
        onFullscreenRequested: root.openFullscreen()
        onTapped: (latitude, longitude) => logic.tapAt(latitude, longitude)
    }

    Flow {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: Math.min(implicitWidth, root.width - 16)
        Layout.preferredWidth: implicitWidth
        spacing: 8
        Button {
            objectName: "ringButton"
            visible: logic.ringButtonShown
            text: qsTr(logic.ringButtonKey)
            onClicked: logic.pressRingButton()
        }
        Button {
            objectName: "setPoint"
            visible: logic.drawing
            text: qsTr("setPoint")
            icon.name: "place"
            onClicked: {
                const c = controller.center || {latitude: 48, longitude: 11}
                logic.setPoint(c.latitude, c.longitude)
            }
        }
        Column {
            visible: logic.canFinalSave && !logic.isFinalSave
            spacing: 2
            Button {
                objectName: "finalSave"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("finalSave")
                highlighted: true
                onClicked: root.finalSave()
            }
            Label {
                objectName: "saveReminder"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("saveReminder")
                font.pixelSize: 12
                color: "#E53935"
            }
        }
        Label {
            objectName: "savedCheck"
            visible: logic.isFinalSave
            text: "check_circle"
            font.family: "Material Icons"
            font.pixelSize: 32
            color: "#43A047"
        }
    }
}
