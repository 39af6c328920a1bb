// The plant of the day: its title with the discover button sized to the room left, then
// the plant card, or a placeholder while the plant is not there yet.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Home

ColumnLayout {
    id: panel
    objectName: "plantOfTheDayPanel"
    property HomeViewModel viewModel: null
    readonly property var dayPlant: viewModel !== null ? viewModel.dayPlant : ({})
    readonly property bool hasPlant: dayPlant !== undefined && dayPlant.plantId !== undefined
    readonly property real cardWidth: Math.min(width - 20, 500)
    spacing: 0

    // The label that fits beside the title: the long one, the short one or none.
    readonly property real room: width - titleMetrics.width - 8
    readonly property string discoverLabel: room >= longMetrics.width + 52 ? qsTr("tDISCOVER_MORE_PLANTS")
                                          : room >= shortMetrics.width + 52 ? qsTr("tMORE") : ""

    TextMetrics { id: titleMetrics; font: title.font; text: title.text }
    TextMetrics { id: longMetrics; font.pixelSize: 14; font.weight: Font.DemiBold; text: qsTr("tDISCOVER_MORE_PLANTS") }
    TextMetrics { id: shortMetrics; font.pixelSize: 14; font.weight: Font.DemiBold; text: qsTr("tMORE") }

    Item {
        Layout.fillWidth: true
        implicitHeight: Math.max(title.implicitHeight, discover.implicitHeight)
        Label {
            id: title
            objectName: "plantOfTheDayTitle"
            anchors.left: parent.left
            anchors.right: discover.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("tPLANTOFTHEDAY")
            font.pixelSize: 22
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Button {
            id: discover
            objectName: "discoverButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            padding: 6
            font.pixelSize: 14
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            ToolTip.visible: hovered
            ToolTip.text: qsTr("tDISCOVER_MORE_PLANTS")
            onClicked: Destinations.activate({verb: "push", route: "PlantSwipeRoute"})
            // The label's room is what the title leaves; never the button's own width, which follows it.
            contentItem: Row {
                spacing: 6
                Label {
                    id: bookIcon
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: panel.Material.primary
                    text: "menu_book"
                }
                Label {
                    objectName: "discoverLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: panel.discoverLabel !== ""
                    width: Math.max(0, Math.min(implicitWidth, panel.room - bookIcon.implicitWidth - 6 - 12))
                    text: panel.discoverLabel
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
            }
        }
    }
    Item { implicitHeight: 10 }
    Rectangle {
        objectName: "plantOfTheDayPlaceholder"
        visible: !panel.hasPlant
        Layout.preferredWidth: panel.cardWidth
        Layout.preferredHeight: Math.min(0.38 * panel.cardWidth, 300)
        Layout.alignment: Qt.AlignHCenter
        radius: 12
        color: Qt.rgba(0.6, 0.6, 0.6, 0.4)
        BusyIndicator { anchors.centerIn: parent; width: 24; height: 24; running: parent.visible }
    }
    PlantCard {
        visible: panel.hasPlant
        Layout.alignment: Qt.AlignHCenter
        plants: panel.hasPlant ? [panel.dayPlant] : []
        index: 0
        cardWidth: panel.cardWidth
        onOpened: panel.viewModel.openDayPlant()
    }
}
