// The award progress bar: full at nine awards, gold and shimmering from seven.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics

Column {
    id: root

    property int unlocked: 0
    property int total: 16
    property bool compact: false

    readonly property bool goldLook: AwardProgress.goldLook(unlocked)
    readonly property color fillColor: AwardProgress.fillColor(unlocked)
    readonly property alias animationRunning: shimmer.running
    signal tapped()

    spacing: 4

    Item {
        width: root.width
        height: root.compact ? 12 : 18

        GoldProgressPainter {
            id: painter
            objectName: "awardProgressPainter"
            anchors.fill: parent
            fraction: AwardProgress.fraction(root.unlocked)
            gold: root.goldLook
            fillColor: root.fillColor

            NumberAnimation on t {
                id: shimmer
                from: 0
                to: 1
                duration: 3000
                loops: Animation.Infinite
                running: root.goldLook
            }
        }

        Text {
            objectName: "awardProgressLabel"
            anchors.centerIn: parent
            text: I18n.format(qsTr("tAWARD_PROGRESS_LABEL"), {}, [String(root.unlocked), String(root.total)])
            color: "black"
            font.bold: true
            font.pixelSize: root.compact ? 9 : 12
        }

        TapHandler {
            onTapped: root.tapped()
        }
    }

    Label {
        objectName: "awardMotivation"
        visible: !root.compact
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr(AwardProgress.motivationKey(root.unlocked))
        font.pixelSize: 13
    }
}
