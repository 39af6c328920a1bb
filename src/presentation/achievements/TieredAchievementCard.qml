// One lifetime achievement in its tier's colours: its badge, title with the tier chip and
// description; then its progress while locked, the claim button while ready, or the
// unlocked line with the reward once claimed.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core

Item {
    id: root
    objectName: "tieredCard_" + (item ? item.key : "")

    property var item: ({})

    readonly property var tierPalette: item.palette || ({})
    readonly property bool claimed: item.claimed === true
    readonly property bool ready: item.ready === true
    readonly property bool locked: !claimed && !ready
    readonly property color glowColor: tierPalette.glow || "#000000"
    readonly property color borderColor: tierPalette.border || "#888888"
    readonly property color strongColor: tierPalette.strong || "#34A853"
    readonly property color inkColor: tierPalette.ink || "black"

    signal claim()

    implicitHeight: line.implicitHeight + 28
    opacity: claimed ? 0.55 : 1

    DropShadow {
        anchors.fill: face
        source: face
        visible: !root.locked
        verticalOffset: 2
        radius: 14
        samples: 29
        color: Qt.rgba(root.glowColor.r, root.glowColor.g, root.glowColor.b, root.ready ? 0.32 : 0.15)
    }
    Item {
        id: face
        anchors.fill: parent
        Rectangle {
            objectName: "tieredCardLockedFace"
            anchors.fill: parent
            visible: root.locked
            radius: 16
            color: Qt.tint(Material.dialogColor, Qt.rgba(root.glowColor.r, root.glowColor.g, root.glowColor.b, 0.07))
            border.width: 1
            border.color: Qt.rgba(root.borderColor.r, root.borderColor.g, root.borderColor.b, 0.45)
        }
        DiagonalGradient {
            anchors.fill: parent
            visible: !root.locked
            radius: 16
            colors: root.tierPalette.cardGradient || ["white", "white"]
            borderWidth: 2
            borderColor: root.borderColor
        }
    }

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: 14
        spacing: 14
        TierBadgeIcon {
            Layout.alignment: Qt.AlignTop
            tierPalette: root.tierPalette
            icon: root.item.icon || "workspace_premium"
            locked: root.locked
            claimed: root.claimed
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "tieredCardTitle"
                    Layout.fillWidth: true
                    font.bold: true
                    font.pixelSize: 15
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: root.locked ? Material.foreground : root.inkColor
                    text: qsTr(root.item.titleKey || "")
                }
                TierChip { tierPalette: root.tierPalette }
            }
            Label {
                Layout.fillWidth: true
                font.pixelSize: 12
                wrapMode: Text.Wrap
                color: Material.hintTextColor
                text: qsTr(root.item.descriptionKey || "")
            }
            RowLayout {
                objectName: "tieredCardUnlocked"
                visible: root.claimed
                Layout.fillWidth: true
                spacing: 4
                Label {
                    font.family: "Material Icons"
                    font.pixelSize: 16
                    color: root.strongColor
                    text: "check_circle"
                }
                Label {
                    Layout.fillWidth: true
                    font.bold: true
                    color: root.strongColor
                    text: qsTr("tACHIEVEMENT_UNLOCKED")
                }
                Label {
                    font.bold: true
                    color: root.inkColor
                    text: "+" + (root.item.mossbits || 0) + " M"
                }
            }
            GameButton {
                objectName: "tieredCardClaimButton"
                visible: root.ready
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 4
                color: root.strongColor
                label: I18n.format(qsTr("tACHIEVEMENT_CLAIM_WITH_MOSSBITS"), {mossbits: root.item.mossbits || 0})
                onTapped: root.claim()
            }
            AchievementProgressBar {
                visible: root.locked
                Layout.fillWidth: true
                item: root.item
                color: root.strongColor
            }
        }
    }
}
