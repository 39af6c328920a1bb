// The body of a plant's position panel: the hint with undo and delete, the map, and the
// buttons that take the device position, start or end a hedge line, save a copy, set a
// point at the cross-hair and save the position.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Positions

ColumnLayout {
    id: root
    objectName: "gardenPlantPositionPanel"

    property var gardenPlant: ({})
    property real mapHeight: 300
    property bool allowFullscreen: false
    readonly property alias editor: logic
    // The new geo data, or null after a delete.
    signal saved(var geoData)

    spacing: 8

    GardenPlantPositionTileState {
        id: logic
        gardenPlant: root.gardenPlant
        onSaved: geoData => root.saved(geoData)
        onCenterRequested: (latitude, longitude) => controller.centerOn(latitude, longitude)
    }
    GardenPlantMapController { id: controller }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Label {
            objectName: "positionHint"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: logic.hintKey === "" ? "" : I18n.format(qsTr(logic.hintKey), {}, logic.hintArguments)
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

    GardenPlantMap {
        id: map
        Layout.fillWidth: true
        Layout.preferredHeight: root.mapHeight
        mapPoints: logic.mapPoints
        paths: logic.paths
        currentPath: logic.currentPath
        gardenGeoData: logic.boundary
        controller: controller
        fullscreenButton: root.allowFullscreen
        onTapped: (latitude, longitude) => logic.tap(latitude, longitude)
        onFullscreenRequested: Destinations.activate({verb: "push", route: "GardenPlantPositionFullscreenRoute",
                                                      args: {gardenPlant: root.gardenPlant}})
    }

    Flow {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: implicitWidth
        spacing: 8
        Button {
            objectName: "useCurrentLocation"
            text: qsTr("useCurrentLocation")
            icon.name: "my_location"
            onClicked: logic.useCurrentLocation()
        }
        Button {
            objectName: "hedgeButton"
            visible: logic.mode === "hedge"
            text: qsTr(logic.hedgeButtonKey)
            onClicked: logic.pressHedgeButton()
        }
        Button {
            objectName: "setPosition"
            visible: logic.mode === "copies"
            enabled: logic.canSetPoint
            text: qsTr("setPosition")
            onClicked: logic.savePoint()
        }
        Button {
            objectName: "setPoint"
            text: qsTr("setPoint")
            onClicked: {
                const c = controller.center || {latitude: 48, longitude: 11}
                logic.tap(c.latitude, c.longitude)
            }
        }
        Button {
            objectName: "finalSave"
            visible: logic.canFinalSave
            highlighted: true
            text: qsTr("finalSave")
            onClicked: {
                const message = logic.finalSave()
                if (message.key)
                    SnackBars.show(I18n.format(qsTr(message.key), {}, message.arguments), "plain", 2000)
            }
        }
    }
}
