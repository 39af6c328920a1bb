// A banner over the map for an action that waits for a tap, with its cancel button.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Pane {
    id: root

    property string icon
    property string text
    property color color
    // Buttons placed before the close button (the boundary banner's save).
    default property alias actions: actionRow.data
    signal closeRequested()

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.top: parent.top
    anchors.leftMargin: 16
    anchors.rightMargin: 16
    anchors.topMargin: 12
    leftPadding: 14
    topPadding: 10
    rightPadding: 8
    bottomPadding: 10
    Material.elevation: 8
    // Over the map controls, which it would otherwise sit under.
    z: 2
    background: Rectangle { radius: 14; color: root.color }

    RowLayout {
        anchors.fill: parent
        spacing: 10
        Text {
            text: root.icon
            font.family: "Material Icons"
            font.pixelSize: 22
            color: "white"
        }
        Label {
            objectName: "bannerText"
            Layout.fillWidth: true
            text: root.text
            color: "white"
            wrapMode: Text.WordWrap
        }
        Row {
            id: actionRow
            spacing: 6
        }
        ToolButton {
            objectName: "bannerClose"
            text: "close"
            font.family: "Material Icons"
            font.pixelSize: 20
            font.capitalization: Font.MixedCase
            Material.foreground: "white"
            ToolTip.visible: hovered
            ToolTip.text: qsTr("tCANCEL")
            onClicked: root.closeRequested()
        }
    }
}
