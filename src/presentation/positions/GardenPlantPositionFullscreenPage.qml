// A garden plant's position on a page of its own: the position panel with a taller map.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Positions

Page {
    id: page
    objectName: "gardenPlantPositionFullscreenPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    readonly property var gardenPlant: routeArgs.gardenPlant || ({})
    // Three quarters of the page, at least 300 and never more than the page.
    readonly property real mapHeight: height < 300 ? height : Math.min(height, Math.max(300, height * 0.75))

    header: ToolBar {
        Material.background: page.Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "backButton"
                text: "arrow_back"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: if (AppRoot.router) AppRoot.router.popPage()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("tPOSITION")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: tile.implicitHeight + 16
        clip: true
        GardenPlantPositionTile {
            id: tile
            y: 8
            width: parent.width
            gardenPlant: page.gardenPlant
            asExpansionTile: false
            allowFullscreen: false
            mapHeight: page.mapHeight
            onSaved: geoData => PositionStore.storePlantGeoData(page.gardenPlant.id, geoData)
        }
    }
}
