// The level meter of a running recording: one bar per level from 0 to 1, the newest at the
// right end, each 4 + 46 × level high at an opacity of 0.4 + 0.6 × level.
import QtQuick
import QtQuick.Controls.Material

Row {
    id: meter
    objectName: "voiceLevelMeter"

    // The levels, oldest first; as many bars as levels.
    property var bars: []
    property color colour: Material.primary

    height: 52
    Repeater {
        model: meter.bars.length
        Item {
            required property int index
            readonly property real level: meter.bars[index] || 0
            width: 6.5
            height: 52
            Rectangle {
                objectName: "voiceLevelBar"
                x: 1.5
                width: 3.5
                height: 4 + 46 * parent.level
                anchors.verticalCenter: parent.verticalCenter
                radius: 2
                color: meter.colour
                opacity: 0.4 + 0.6 * parent.level
                Behavior on height { NumberAnimation { duration: 90; easing.type: Easing.OutCubic } }
                Behavior on opacity { NumberAnimation { duration: 90; easing.type: Easing.OutCubic } }
            }
        }
    }
}
