// Brings the map back to the garden; the owner handles `clicked`.
import QtQuick
import QtQuick.Controls.Material

RoundButton {
    id: root

    objectName: "resetView"
    width: 40
    height: 40
    padding: 0
    Material.background: "white"
    Material.elevation: 2
    ToolTip.visible: hovered
    ToolTip.text: qsTr("tRESET_VIEW")

    contentItem: Text {
        text: "center_focus_strong"
        font.family: "Material Icons"
        font.pixelSize: 22
        color: Qt.rgba(0, 0, 0, 0.87)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
