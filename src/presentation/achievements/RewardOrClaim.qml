// A goal's reward at the end of its row: a ticked chip once claimed, the compact claim button
// while ready, else a quiet chip with the amount.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: root
    objectName: "rewardOrClaim"

    property bool claimed: false
    property bool ready: false
    property int reward: 0
    property color accent: "#34A853"
    // "claimed", "ready" or "open".
    readonly property string look: claimed ? "claimed" : ready ? "ready" : "open"

    signal claim()

    implicitWidth: look === "ready" ? button.implicitWidth : chip.implicitWidth
    implicitHeight: look === "ready" ? button.implicitHeight : chip.implicitHeight

    GameButton {
        id: button
        objectName: "rewardClaimButton"
        anchors.centerIn: parent
        visible: root.look === "ready"
        compact: true
        color: root.accent
        label: "+" + root.reward
        onTapped: root.claim()
    }

    Rectangle {
        id: chip
        objectName: root.look === "claimed" ? "rewardClaimedChip" : "rewardOpenChip"
        anchors.centerIn: parent
        visible: root.look !== "ready"
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: chipRow.implicitHeight + 8
        radius: 8
        color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.1)
        border.width: root.look === "open" ? 1 : 0
        border.color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.35)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 2
            Label {
                visible: root.look === "claimed"
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 14
                color: root.accent
                text: "check"
            }
            Label {
                objectName: "rewardChipText"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 13
                font.bold: true
                color: root.look === "claimed" ? root.accent : Material.hintTextColor
                text: "+" + root.reward
            }
        }
    }
}
