// The coach's bottom bar: back (not on the first step), skip (not on a mandatory step), and
// next, or finish with a check on the last step; nothing must be answered to go on.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Shell

Pane {
    id: bar
    property QtObject coach: null

    Material.elevation: 6
    padding: 8

    RowLayout {
        anchors.fill: parent
        spacing: 8
        ToolButton {
            objectName: "pruningPrev"
            text: "arrow_back"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            enabled: bar.coach && bar.coach.currentIndex > 0
            ToolTip.text: qsTr("tBACK")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            onClicked: bar.coach.prev()
        }
        Button {
            id: skip
            objectName: "pruningSkip"
            visible: bar.coach && !bar.coach.currentMandatory
            flat: true
            // What the next button leaves; its text is cut first.
            Layout.maximumWidth: Math.max(0, bar.width - next.implicitWidth - 80)
            Layout.preferredWidth: implicitWidth
            contentItem: RowLayout {
                spacing: 6
                Label {
                    text: "skip_next"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: skip.Material.foreground
                }
                Label {
                    objectName: "pruningSkipText"
                    Layout.fillWidth: true
                    text: qsTr("tPRUNE_SKIP_STEP")
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: skip.Material.foreground
                }
            }
            onClicked: bar.coach.skipStep()
        }
        Item { Layout.fillWidth: true }
        Button {
            id: next
            objectName: "pruningNext"
            readonly property bool last: bar.coach && bar.coach.isLast
            highlighted: true
            Layout.maximumWidth: bar.width * 0.6
            contentItem: RowLayout {
                spacing: 6
                Label {
                    objectName: "pruningNextIcon"
                    text: next.last ? "check" : "arrow_forward"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
                }
                Label {
                    objectName: "pruningNextText"
                    Layout.fillWidth: true
                    text: next.last ? qsTr("tPRUNE_FINISH") : qsTr("tPRUNE_NEXT_STEP")
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
                }
            }
            onClicked: bar.coach.next()
        }
    }
}
