// The hardiness zones of the world on one map, which a pinch or the mouse wheel zooms.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

Page {
    id: page
    objectName: "instructionsPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    header: ToolBar {
        id: bar
        Material.background: Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "instructionsBack"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "arrow_back"
                onClicked: Destinations.back()
            }
            Label {
                objectName: "instructionsTitle"
                Layout.fillWidth: true
                text: qsTr("tINSTRUCTIONS")
                font.pixelSize: 20
                elide: Text.ElideRight
                color: bar.Material.foreground
            }
        }
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: list.width - 32
            spacing: 12
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(0, 0, 0, 0.12) }
            Label {
                objectName: "instructionsText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.Medium
                text: qsTr("tUSDA_MAP_INSTRUCTIONS")
            }
            ZoomableImage {
                objectName: "zoneMap"
                Layout.fillWidth: true
                path: "assets/images/USDA_map_world.png"
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(0, 0, 0, 0.12) }
        }
    }
}
