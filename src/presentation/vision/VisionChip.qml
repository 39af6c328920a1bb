// One element of a vision as a chip: its text, a white check mark while it is chosen, and a
// close mark that removes it where the list can be edited.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

AbstractButton {
    id: chip

    property bool chosen: false
    property bool removable: false
    signal removeRequested()

    focusPolicy: Qt.StrongFocus
    implicitHeight: 32
    implicitWidth: Math.min(content.implicitWidth, parent ? parent.width : content.implicitWidth)

    background: Rectangle {
        radius: 8
        color: chip.chosen ? chip.Material.primary : "transparent"
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.chosen || chip.visualFocus ? chip.Material.primary : chip.Material.hintTextColor
    }
    contentItem: Row {
        id: content
        leftPadding: 10
        rightPadding: chip.removable ? 4 : 10
        spacing: 4
        Label {
            visible: chip.chosen
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 16
            text: "check"
            color: "white"
        }
        Label {
            objectName: chip.objectName + "Text"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chip.parent ? chip.parent.width - 60 : implicitWidth)
            text: chip.text
            elide: Text.ElideRight
            color: chip.chosen ? "white" : chip.Material.foreground
        }
        Label {
            id: closeMark
            objectName: chip.objectName + "Remove"
            visible: chip.removable
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "Material Icons"
            font.pixelSize: 16
            text: "close"
            color: chip.Material.hintTextColor
            TapHandler { onTapped: chip.removeRequested() }
        }
    }
}
