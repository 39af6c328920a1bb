// A bottom bar of the garden area: five fixed items, each with its label, in the app bar's
// colours; the marked item shows in the app bar's foreground colour.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Garden

ToolBar {
    id: bar
    objectName: "gardenBottomBar"

    property var items: []
    property int markedIndex: 0

    Material.background: Material.primary
    Material.foreground: "white"

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: bar.items
            ToolButton {
                objectName: "gardenBottomBarItem" + index
                readonly property bool marked: index === bar.markedIndex
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 60
                onClicked: GardenBottomBars.activate(modelData)
                contentItem: ColumnLayout {
                    spacing: 2
                    opacity: marked ? 1 : 0.7
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: modelData.icon
                        font.family: "Material Icons"
                        font.pixelSize: 24
                        color: bar.Material.foreground
                    }
                    Label {
                        objectName: "gardenBottomBarLabel"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: bar.width / Math.max(1, bar.items.length) - 4
                        text: Destinations.destinationLabel(modelData)
                        elide: Text.ElideRight
                        font.pixelSize: marked ? 13 : 12
                        font.bold: marked
                        color: bar.Material.foreground
                    }
                }
            }
        }
    }
}
