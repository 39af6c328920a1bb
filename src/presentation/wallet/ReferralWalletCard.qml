// The wallet's referral card: the user's code with ways to copy and share its join link,
// the counts of referred sign-ups and purchases once loaded, and the way to the earnings
// page. It loads the referral model the wallet page gives it, right after it is made.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Wallet

Pane {
    id: card
    objectName: "referralWalletCard"

    // The wallet page's referral model.
    property ReferralModel referral: null
    readonly property color hintColor: AppRoot.theme.onSurfaceVariant

    padding: 16
    background: Rectangle {
        radius: 12
        color: card.Material.dialogColor
        border.width: 1
        border.color: AppRoot.theme.outlineVariant
    }

    // Right after the step that made the card; a card gone by then loads nothing.
    Timer {
        interval: 0
        running: true
        onTriggered: if (card.referral) card.referral.load()
    }

    contentItem: ColumnLayout {
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label { font.family: "Material Icons"; font.pixelSize: 24; text: "handshake" }
            Label {
                Layout.fillWidth: true
                font.bold: true
                font.pixelSize: 16
                wrapMode: Text.WordWrap
                text: qsTr("tREFERRAL_CARD_TITLE")
            }
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: card.hintColor
            text: qsTr("tREFERRAL_CARD_SUBTITLE")
        }

        Rectangle {
            id: codeBox
            objectName: "referralCodeBox"
            readonly property string code: card.referral ? card.referral.code : ""
            Layout.fillWidth: true
            implicitHeight: codeRow.implicitHeight + 24
            radius: 10
            color: AppRoot.theme.softAccent
            RowLayout {
                id: codeRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        font.pixelSize: 12
                        color: card.hintColor
                        text: qsTr("tREFERRAL_CODE_LABEL")
                    }
                    TextEdit {
                        objectName: "referralCode"
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: codeBox.code !== ""
                        wrapMode: TextEdit.WrapAnywhere
                        font.family: "DejaVu Sans Mono"
                        font.pixelSize: 20
                        font.bold: true
                        font.letterSpacing: 3
                        color: AppRoot.theme.strongAccent
                        selectionColor: AppRoot.theme.strongAccent
                        selectedTextColor: AppRoot.theme.onStrongAccent
                        text: codeBox.code !== "" ? codeBox.code : "— — — — — — — —"
                    }
                }
                ToolButton {
                    objectName: "referralCopy"
                    enabled: codeBox.code !== ""
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    font.capitalization: Font.MixedCase
                    text: "content_copy"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tREFERRAL_BTN_COPY")
                    onClicked: card.referral.copyLink()
                }
                ToolButton {
                    objectName: "referralShare"
                    enabled: codeBox.code !== ""
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    font.capitalization: Font.MixedCase
                    text: "share"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tREFERRAL_BTN_SHARE")
                    onClicked: card.referral.share()
                }
            }
        }

        Flow {
            objectName: "referralStats"
            Layout.fillWidth: true
            visible: card.referral !== null && card.referral.hasOverview
            spacing: 8
            StatChip {
                objectName: "referralStatSignups"
                icon: "group"
                text: I18n.format(qsTr("tREFERRAL_STAT_SIGNUPS"), {count: card.referral ? card.referral.signupCount : 0})
            }
            StatChip {
                objectName: "referralStatPurchases"
                icon: "shopping_bag"
                text: I18n.format(qsTr("tREFERRAL_STAT_PURCHASES"), {count: card.referral ? card.referral.purchaseCount : 0})
            }
        }

        Button {
            objectName: "referralEarningsButton"
            flat: true
            Layout.alignment: Qt.AlignLeft
            Material.foreground: AppRoot.theme.strongAccent
            font.capitalization: Font.MixedCase
            text: qsTr("tREFERRAL_BTN_EARNINGS")
            leftPadding: 16
            rightPadding: 16
            background: Rectangle {
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: AppRoot.theme.outline
                implicitHeight: 36
            }
            contentItem: Row {
                spacing: 8
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 18
                    color: AppRoot.theme.strongAccent
                    text: "emoji_events"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    color: AppRoot.theme.strongAccent
                    font.weight: Font.Medium
                    text: qsTr("tREFERRAL_BTN_EARNINGS")
                }
            }
            onClicked: Destinations.activate({verb: "push", route: "ReferralEarningsRoute"})
        }
    }

    component StatChip: Rectangle {
        property string icon
        property string text
        implicitWidth: chipRow.implicitWidth + 20
        implicitHeight: 30
        radius: 15
        color: AppRoot.theme.softAccent
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 16
                color: AppRoot.theme.strongAccent
                text: parent.parent.icon
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 13
                text: parent.parent.text
            }
        }
    }
}
