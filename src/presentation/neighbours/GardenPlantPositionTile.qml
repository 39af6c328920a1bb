// Stand-in for a garden plant's position tile until the position maps are built: a
// collapsible section titled "tPOSITION" with the plant's stored position as text and
// a button to its full-screen page. The real tile hands new geo data to saved().
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

CustomExpansionTile {
    id: tile
    objectName: "gardenPlantPositionTile"

    // The garden plant's map form; "geoData" holds its position.
    property var gardenPlant: ({})
    property bool showAsCollapsible: true
    property real mapHeight: 300
    property bool fullScreenEnabled: true
    signal saved(var geoData)

    title: qsTr("tPOSITION")
    titleFont: Qt.font({pixelSize: 18, bold: true})

    Rectangle {
        width: parent.width
        height: tile.mapHeight
        radius: 8
        color: "#eef5e9"
        border.color: Qt.rgba(0, 0, 0, 0.2)
        Label {
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: tile.gardenPlant.geoData ? JSON.stringify(tile.gardenPlant.geoData) : qsTr("tNO_POSITION")
            color: "grey"
        }
        RoundButton {
            objectName: "gpPositionFullscreen"
            visible: tile.fullScreenEnabled
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            text: "fullscreen"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            onClicked: Destinations.activate({verb: "push", route: "GardenPlantPositionFullscreenRoute",
                                              args: {gardenPlant: tile.gardenPlant}})
        }
    }
}
