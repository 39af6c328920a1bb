// The garden vision hub: what the vision work is about and its three starting points
// (the garden's goals, its areas, its plants). The page holds no state and reads nothing.
// Goals and areas belong to one garden, so those two lead to the gardens, where each
// garden's vision board and planner are; the plants lead to the plant search.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell

Page {
    id: page
    objectName: "gardenVisionPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    header: ToolBar {
        Material.background: AppRoot.theme ? AppRoot.theme.strongAccent : Material.primary
        Material.foreground: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "gardenVisionBack" }
            Label {
                objectName: "gardenVisionTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: qsTr("tGARDEN_VISION_TITLE")
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }

    component StartButton: Button {
        id: button
        property string glyph
        property string route
        highlighted: false
        onClicked: Destinations.activate({verb: "push", route: route, args: {}})
        Material.elevation: 2
        // The 12 pixels between the buttons are between their raised boxes.
        topInset: 0
        bottomInset: 0
        contentItem: Row {
            spacing: 8
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.glyph
                font.family: "Material Icons"
                font.pixelSize: 20
                color: button.Material.foreground
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: button.font
                color: button.Material.foreground
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.height + 32
        clip: true
        Column {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            Label {
                objectName: "gardenVisionHeadline"
                width: parent.width
                text: qsTr("tGARDEN_VISION_HEADLINE")
                font.pixelSize: 24
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 12 }
            Label {
                objectName: "gardenVisionDescription"
                width: parent.width
                text: qsTr("tGARDEN_VISION_DESCRIPTION")
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 24 }
            Column {
                spacing: 12
                StartButton {
                    objectName: "defineGardenGoals"
                    route: "GardenRoutes"
                    glyph: "flag"
                    text: qsTr("tDEFINE_GARDEN_GOALS")
                }
                StartButton {
                    objectName: "planGardenAreas"
                    route: "GardenRoutes"
                    glyph: "grid_on"
                    text: qsTr("tPLAN_GARDEN_AREAS")
                }
                StartButton {
                    objectName: "selectPlants"
                    route: "SearchRoute"
                    glyph: "local_florist"
                    text: qsTr("tSELECT_PLANTS")
                }
            }
            Item { width: 1; height: 24 }
            Label {
                objectName: "gardenVisionHint"
                width: parent.width
                text: qsTr("tGARDEN_VISION_HINT")
                font.pixelSize: 12
                color: Material.color(Material.Grey)
                wrapMode: Text.WordWrap
            }
        }
    }
}
