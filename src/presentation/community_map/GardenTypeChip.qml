// One garden type as a filter chip with its icon: green with white label, icon and check mark
// while selected; otherwise grey after the theme's brightness.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

AbstractButton {
    id: chip
    objectName: "communityMapTypeChip_" + (choice.name || "")

    // {name, label, icon}
    property var choice: ({})
    property bool selected: false

    readonly property bool dark: Material.theme === Material.Dark
    readonly property color labelColor: selected ? "white" : dark ? "white" : Qt.rgba(0, 0, 0, 0.87)
    readonly property color iconColor: selected ? "white" : dark ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(0, 0, 0, 0.54)

    implicitHeight: 34
    implicitWidth: content.implicitWidth + 24
    padding: 0

    background: Rectangle {
        objectName: "communityMapTypeChipBackground"
        radius: 8
        color: chip.selected ? "#4CAF50" : chip.dark ? "#424242" : "#EEEEEE"
        border.width: chip.selected ? 0 : 1
        border.color: chip.dark ? "#757575" : "#BDBDBD"
    }
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6
            Text {
                visible: chip.selected
                anchors.verticalCenter: parent.verticalCenter
                text: "check"
                font.family: "Material Icons"
                font.pixelSize: 18
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.choice.icon || ""
                font.family: "Material Icons"
                font.pixelSize: 18
                color: chip.iconColor
            }
            Text {
                objectName: "communityMapTypeChipLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(chip.choice.label || "")
                font.pixelSize: 14
                color: chip.labelColor
            }
        }
    }
}
