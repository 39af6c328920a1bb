// Stand-in for a public garden on a satellite map: names the garden until the map lands.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Shell

Page {
    id: page
    objectName: "publicGardenMapPage"

    // The garden to show (a Garden value).
    property var garden

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        ToolButton {
            objectName: "publicGardenMapBack"
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            text: "arrow_back"
            onClicked: if (AppRoot.router) AppRoot.router.maybePopPage()
        }
    }
    Label {
        anchors.centerIn: parent
        text: qsTr("tGARDENMAP")
    }
}
