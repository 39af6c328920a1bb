// One daily or weekly goal: its ring, title and description, and its reward or claim button;
// an open goal with a screen of its own shows a chevron and opens that screen.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects

Item {
    id: root
    objectName: "achievementRow_" + (item ? item.key : "")

    // An item map of the page model.
    property var item: ({})
    // Whether the goal's screen can be opened from here.
    property bool canOpen: false

    readonly property color accent: item.accent || "#34A853"
    readonly property bool ready: item.ready === true
    readonly property bool claimed: item.claimed === true
    readonly property bool tappable: canOpen && !ready && !claimed

    signal claim()
    signal open()

    implicitHeight: card.implicitHeight
    opacity: claimed ? 0.55 : 1

    DropShadow {
        anchors.fill: card
        source: card
        visible: root.ready
        verticalOffset: 2
        radius: 8
        samples: 17
        color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.15)
    }

    Rectangle {
        id: card
        width: parent.width
        implicitHeight: line.implicitHeight + 24
        radius: 12
        color: Material.dialogColor
        border.width: root.ready ? 2.5 : 1.5
        border.color: root.ready ? root.accent : Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.75)

        RowLayout {
            id: line
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            ProgressCircle {
                fraction: root.item.fraction || 0
                current: root.item.current || 0
                target: root.item.target || 0
                icon: root.item.icon || "workspace_premium"
                accent: root.accent
                claimed: root.claimed
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "achievementRowTitle"
                    Layout.fillWidth: true
                    font.bold: true
                    font.pixelSize: 15
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: qsTr(root.item.titleKey || "")
                }
                Label {
                    Layout.fillWidth: true
                    font.pixelSize: 12
                    color: Material.hintTextColor
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    text: qsTr(root.item.descriptionKey || "")
                }
            }
            RewardOrClaim {
                claimed: root.claimed
                ready: root.ready
                reward: root.item.mossbits || 0
                accent: root.accent
                onClaim: root.claim()
            }
            Label {
                objectName: "achievementRowChevron"
                visible: root.tappable
                font.family: "Material Icons"
                font.pixelSize: 22
                color: Material.hintTextColor
                text: "chevron_right"
            }
        }

        TapHandler {
            enabled: root.tappable
            onTapped: root.open()
        }
        HoverHandler {
            enabled: root.tappable
            cursorShape: Qt.PointingHandCursor
        }
    }
}
