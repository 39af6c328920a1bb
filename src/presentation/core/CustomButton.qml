// The app's full-width 40-pixel action button with spaced-out bold text.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

AbstractButton {
    id: button
    objectName: "customButton"

    implicitWidth: parent ? parent.width : 200
    implicitHeight: 40
    hoverEnabled: true

    background: Rectangle {
        radius: 8
        color: button.Material.accent
        Behavior on radius { NumberAnimation { duration: 200 } }
        // The ripple's tint.
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "white"
            opacity: button.pressed ? 0.24 : button.hovered ? 0.08 : 0
        }
    }
    contentItem: Label {
        objectName: "customButtonText"
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.Material.background
        font.pixelSize: 14
        font.bold: true
        font.letterSpacing: 4
        elide: Text.ElideRight
    }
}
