// The app bar's connection state: synced with the cloud, offline, or not known yet.
import QtQuick
import QtQuick.Controls
import Hortana.Core

ToolButton {
    id: root
    objectName: "syncStatusIcon"
    readonly property string status: Connectivity.status
    property color color: palette.buttonText

    focusPolicy: Qt.NoFocus
    // A click says what the icon shows, for those who do not hover.
    onClicked: SnackBars.show(ToolTip.text)
    ToolTip.visible: hovered
    ToolTip.text: status === "online" ? qsTr("tSYNC_ONLINE")
                : status === "offline" ? qsTr("tSYNC_OFFLINE") : qsTr("tSYNC_UNKNOWN")
    contentItem: Label {
        objectName: "syncStatusGlyph"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Material Icons"
        font.pixelSize: 24
        color: root.color
        text: root.status === "online" ? "cloud_done" : root.status === "offline" ? "cloud_off" : "cloud_queue"
    }
}
