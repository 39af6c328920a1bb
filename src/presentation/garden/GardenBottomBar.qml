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

    // A Row, not a RowLayout: the items are replaced with each new garden, and a layout of
    // this Qt may still read an item a new list has just destroyed when its width changes
    // before its next polish.
    Row {
        id: itemRow
        anchors.fill: parent
        Repeater {
            model: bar.items
            ToolButton {
                objectName: "gardenBottomBarItem" + index
                readonly property bool marked: index === bar.markedIndex
                width: itemRow.width / Math.max(1, bar.items.length)
                anchors.verticalCenter: itemRow.verticalCenter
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
