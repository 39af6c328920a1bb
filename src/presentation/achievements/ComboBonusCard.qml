// The combo of a period on top of its tab: how many of the period's goals are done over the
// combo's target, its reward, and the claim button once it is reached.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core

Item {
    id: root
    objectName: "comboBonusCard"

    property var item: ({})
    // Completed goals of the combo's period.
    property int done: 0

    readonly property bool ready: item.ready === true
    readonly property bool claimed: item.claimed === true
    readonly property int target: item.target || 0
    readonly property real fraction: target > 0 ? Math.max(0, Math.min(1, done / target)) : 0
    readonly property color openAccent: item.accent || "#F2B705"
    readonly property color accent: ready ? "#FFC107" : claimed ? "#B8860B" : openAccent
    readonly property var background: ready ? ["#FFF7C8", "#FFD75A", "#FFA500"]
                                    : claimed ? ["#FAFAFA", "#E3E3E5"]
                                    : [Qt.rgba(openAccent.r, openAccent.g, openAccent.b, 0.12),
                                       Qt.rgba(openAccent.r, openAccent.g, openAccent.b, 0.24)]
    readonly property color titleColor: ready ? "#2A2410" : claimed ? "#6B5A22" : Material.foreground
    readonly property color secondaryColor: ready || claimed ? "#6B5A22" : Material.hintTextColor
    readonly property color progressLabelColor: ready || claimed ? "#2A2410" : Material.hintTextColor

    signal claim()

    implicitHeight: body.implicitHeight + 32

    DropShadow {
        anchors.fill: face
        source: face
        verticalOffset: 6
        radius: 20
        samples: 41
        color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, root.ready ? 0.5 : 0.2)
    }

    DiagonalGradient {
        id: face
        anchors.fill: parent
        radius: 20
        colors: root.background
        borderWidth: 2.5
        borderColor: root.accent
    }

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                implicitWidth: 56
                implicitHeight: 56
                radius: 28
                color: "white"
                border.width: 2.5
                border.color: root.accent
                Label {
                    anchors.centerIn: parent
                    font.family: "Material Icons"
                    font.pixelSize: 28
                    color: root.accent
                    text: root.item.icon || "star"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "comboTitle"
                    Layout.fillWidth: true
                    font.bold: true
                    font.pixelSize: 17
                    elide: Text.ElideRight
                    color: root.titleColor
                    text: qsTr(root.item.titleKey || "")
                }
                Label {
                    Layout.fillWidth: true
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    color: root.secondaryColor
                    text: qsTr(root.item.descriptionKey || "")
                }
            }
            Label {
                objectName: "comboClaimedIcon"
                visible: root.claimed
                font.family: "Material Icons"
                font.pixelSize: 28
                color: root.accent
                text: "check_circle"
            }
            Rectangle {
                objectName: "comboRewardPill"
                visible: !root.claimed
                implicitWidth: rewardText.implicitWidth + 18
                implicitHeight: rewardText.implicitHeight + 8
                radius: height / 2
                color: "white"
                border.width: 1.5
                border.color: root.accent
                Label {
                    id: rewardText
                    anchors.centerIn: parent
                    font.bold: true
                    color: "#2A2410"
                    text: "+" + (root.item.mossbits || 0)
                }
            }
        }

        Rectangle {
            objectName: "comboProgressBar"
            Layout.fillWidth: true
            implicitHeight: 12
            radius: 6
            color: root.ready || root.claimed ? Qt.rgba(1, 1, 1, 0.55) : Qt.rgba(0, 0, 0, 0.28)
            Rectangle {
                objectName: "comboProgressValue"
                width: parent.width * root.fraction
                height: parent.height
                radius: 6
                color: root.accent
            }
        }
        Label {
            objectName: "comboProgressText"
            Layout.fillWidth: true
            font.pixelSize: 12
            color: root.progressLabelColor
            text: I18n.format(qsTr("tACHIEVEMENTS_COMBO_PROGRESS"), {done: root.done, total: root.target})
        }
        GameButton {
            objectName: "comboClaimButton"
            visible: root.ready
            Layout.alignment: Qt.AlignHCenter
            color: root.accent
            label: I18n.format(qsTr("tACHIEVEMENT_CLAIM_WITH_MOSSBITS"), {mossbits: root.item.mossbits || 0})
            onTapped: root.claim()
        }
    }
}
