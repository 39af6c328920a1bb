// The referral earnings page: the milestones of referred sign-ups, of the plan tiers' first
// purchases and of all purchases, each with its reward, its progress and whether it was
// awarded. It loads its own referral overview at once and again when pulled down.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Wallet

Page {
    id: page
    objectName: "referralEarningsPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property color hintColor: AppRoot.theme.onSurfaceVariant

    ReferralModel {
        id: referral
        objectName: "referralEarningsModel"
        Component.onCompleted: load()
    }

    header: ToolBar {
        objectName: "referralEarningsAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "referralEarningsBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "referralEarningsTitle"
            anchors.left: parent.left
            anchors.leftMargin: 64
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: qsTr("tREFERRAL_EARNINGS_TITLE")
            font.pixelSize: 20
        }
    }

    BusyIndicator {
        objectName: "referralEarningsLoading"
        anchors.centerIn: parent
        running: visible
        // A reload too shows only the circle until it ends.
        visible: referral.loading || !referral.hasOverview
    }

    Flickable {
        id: list
        objectName: "referralEarningsList"
        anchors.fill: parent
        visible: !referral.loading && referral.hasOverview
        contentWidth: width
        contentHeight: content.height + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}
        // Pulled down past the top and let go: read the overview again. The furthest pull counts,
        // the list may already be gliding back when the finger lifts.
        property real furthestPull: 0
        onDragStarted: furthestPull = 0
        onContentYChanged: if (dragging) furthestPull = Math.min(furthestPull, contentY)
        onDragEnded: if (furthestPull < -64) referral.load()

        Column {
            id: content
            x: (list.width - width) / 2
            y: 16
            width: Math.min(list.width - 32, 760)
            spacing: 20

            Label {
                objectName: "referralEarningsIntro"
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("tREFERRAL_EARNINGS_INTRO")
            }

            Repeater {
                model: referral.sections
                MilestoneSection {
                    width: content.width
                    objectName: "referralSection" + index
                    group: modelData
                }
            }
        }
    }

    component MilestoneSection: Column {
        id: section
        property var group: ({})
        spacing: 10
        Row {
            spacing: 8
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 22
                color: AppRoot.theme.strongAccent
                text: section.group.icon
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.bold: true
                font.pixelSize: 17
                text: qsTr(section.group.titleKey)
            }
        }
        Label {
            objectName: "referralNoMilestones"
            width: parent.width
            visible: section.group.entries.length === 0
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: page.hintColor
            text: qsTr("tREFERRAL_NO_MILESTONES")
        }
        Repeater {
            model: section.group.entries
            MilestoneTile {
                width: section.width
                milestone: modelData
            }
        }
    }

    component MilestoneTile: Rectangle {
        id: tile
        objectName: "milestoneTile"
        property var milestone: ({})
        readonly property bool awarded: milestone.awarded === true
        readonly property color surfaceVariant: AppRoot.theme.surfaceContainerHighest
        implicitHeight: tileColumn.implicitHeight + 24
        radius: 12
        color: awarded ? AppRoot.theme.softAccent : Qt.rgba(surfaceVariant.r, surfaceVariant.g, surfaceVariant.b, 0.4)
        border.width: 1
        border.color: awarded ? AppRoot.theme.strongAccent : AppRoot.theme.outline

        ColumnLayout {
            id: tileColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "milestoneTitle"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.weight: Font.DemiBold
                    text: I18n.format(qsTr(tile.milestone.titleKey), tile.milestone.titleArgs)
                }
                Label {
                    objectName: "milestoneReward"
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 2
                    bottomPadding: 2
                    font.pixelSize: 12
                    font.bold: true
                    font.family: "DejaVu Sans"
                    color: AppRoot.theme.onStrongAccent
                    text: "+" + tile.milestone.reward + " ₥"
                    background: Rectangle { radius: height / 2; color: AppRoot.theme.strongAccent }
                }
                Label {
                    objectName: "milestoneState"
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    color: tile.awarded ? AppRoot.theme.strongAccent : page.hintColor
                    text: tile.awarded ? "check_circle" : "lock"
                }
            }
            Rectangle {
                objectName: "milestoneBar"
                Layout.fillWidth: true
                implicitHeight: 6
                radius: 3
                color: tile.surfaceVariant
                Rectangle {
                    objectName: "milestoneBarFill"
                    width: parent.width * tile.milestone.fraction
                    height: parent.height
                    radius: 3
                    color: AppRoot.theme.strongAccent
                }
            }
            Label {
                objectName: "milestoneProgress"
                font.pixelSize: 12
                color: page.hintColor
                text: I18n.format(qsTr("tREFERRAL_PROGRESS_LABEL"), {current: tile.milestone.current, threshold: tile.milestone.threshold})
            }
        }
    }
}
