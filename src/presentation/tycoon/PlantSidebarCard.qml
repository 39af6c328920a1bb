// One pick of the sidebar: its picture above its name, in the selected colour while it is
// the plant to place; an empty slot for a pick the pool does not hold.
import QtQuick
import QtQuick.Controls
import Hortana.Shell

Rectangle {
    id: card
    property var pick: ({})
    width: 64
    height: 64
    radius: 10
    color: pick.selected ? AppRoot.theme.softAccent : AppRoot.theme.surfaceContainerHighest
    border.color: pick.empty ? AppRoot.theme.outlineVariant : "transparent"

    Column {
        visible: !card.pick.empty
        anchors.centerIn: parent
        width: parent.width - 6
        spacing: 4
        PlantAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            diameter: 28
            imageUrl: card.pick.imageUrl || ""
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 11
            text: card.pick.name || ""
        }
    }
}
