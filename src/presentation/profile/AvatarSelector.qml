// The ready-made avatars as a wrapping grid: each a round picture with its name, the one in
// use drawn larger in a blue ring; a tap answers the option's picture.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Flow {
    id: selector
    objectName: "avatarSelector"

    // [{name, label, picture}]
    property var options: []
    // The picture in use: an asset path, a web address or "".
    property string selected
    signal chosen(string picture)

    spacing: 12

    Repeater {
        model: selector.options
        delegate: AbstractButton {
            id: cell
            objectName: "avatarOption_" + modelData.name
            readonly property bool current: modelData.picture === selector.selected
            width: 84
            height: 72 + 4 + name.implicitHeight
            onClicked: selector.chosen(modelData.picture)
            HoverHandler { cursorShape: Qt.PointingHandCursor }

            Rectangle {
                objectName: "avatarOptionRing"
                anchors.horizontalCenter: parent.horizontalCenter
                y: cell.current ? 0 : 6
                width: cell.current ? 72 : 60
                height: width
                radius: width / 2
                color: cell.current ? "#90CAF9" : "#E0E0E0"
                UserAvatar {
                    anchors.centerIn: parent
                    address: modelData.picture
                    size: cell.current ? 68 : 56
                }
            }
            Label {
                id: name
                anchors.horizontalCenter: parent.horizontalCenter
                y: 76
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 12
                text: modelData.label
                color: cell.current ? "#1E88E5" : Qt.rgba(0, 0, 0, 0.87)
            }
        }
    }
}
