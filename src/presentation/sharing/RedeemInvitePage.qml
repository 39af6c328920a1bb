// Redeems a received invite code: looks it up, shows the garden, who sent it, the role and
// until when it is valid, and accepting it opens that garden in place of this page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Sharing

Page {
    id: page
    objectName: "redeemInvitePage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias model: redeem

    RedeemInviteModel {
        id: redeem
        onNotice: key => SnackBars.show(qsTr(key), key === "tINVITE_ACCEPTED" ? "plain" : "error")
        onAccepted: (gardenId, owning) => {
            if (AppRoot.router)
                AppRoot.router.replaceWith("GardenDetailRoute", {gardenId: gardenId, isOwningGarden: owning})
        }
    }

    header: ToolBar {
        objectName: "redeemInviteAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "redeemInviteTitle"
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 8 : 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("tREDEEM_INVITE")
            font.pixelSize: 20
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: Math.min(page.width - 32, 640)
            spacing: 16

            Label {
                objectName: "redeemInviteHint"
                Layout.fillWidth: true
                text: qsTr("tREDEEM_INVITE_HINT")
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    TextField {
                        id: codeField
                        objectName: "redeemInviteCode"
                        Layout.fillWidth: true
                        placeholderText: qsTr("tINVITE_CODE")
                        onTextEdited: redeem.fieldEdited()
                        onAccepted: redeem.search(text)
                    }
                    Label {
                        objectName: "redeemInviteError"
                        visible: redeem.errorKey !== ""
                        text: redeem.errorKey !== "" ? qsTr(redeem.errorKey) : ""
                        color: Material.color(Material.Red)
                        font.pixelSize: 12
                    }
                }
                ToolButton {
                    objectName: "redeemInviteSearch"
                    Layout.alignment: Qt.AlignTop
                    enabled: !redeem.searching
                    text: redeem.searching ? "" : "search"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 24
                    onClicked: redeem.search(codeField.text)
                    BusyIndicator {
                        objectName: "redeemInviteSearching"
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        running: redeem.searching
                        visible: running
                    }
                }
            }

            Pane {
                objectName: "redeemInviteCard"
                visible: redeem.hasInvite
                Layout.fillWidth: true
                Material.elevation: 2
                padding: 16
                background: Rectangle {
                    radius: 12
                    color: page.Material.dialogColor
                    border.color: Qt.rgba(0, 0, 0, 0.12)
                }
                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    RowLayout {
                        spacing: 12
                        Label {
                            font.family: "Material Icons"
                            font.pixelSize: 32
                            text: "yard"
                            color: Material.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "redeemInviteGarden"
                                Layout.fillWidth: true
                                text: redeem.gardenName !== "" ? redeem.gardenName : "—"
                                font.pixelSize: 20
                                elide: Text.ElideRight
                            }
                            Label {
                                objectName: "redeemInviteInviter"
                                Layout.fillWidth: true
                                text: I18n.format(qsTr("tINVITED_BY_X"),
                                                  {name: redeem.inviterName !== "" ? redeem.inviterName : qsTr("tAPP_USER")})
                                font.pixelSize: 12
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        InviteChip {
                            objectName: "redeemInviteRole"
                            glyph: "badge"
                            text: redeem.role !== "" ? qsTr("tROLE_" + redeem.role) : ""
                        }
                        InviteChip {
                            objectName: "redeemInviteValidity"
                            glyph: redeem.expired ? "warning" : "event"
                            glyphColor: redeem.expired ? "#ff9800" : page.Material.foreground
                            text: I18n.format(qsTr(redeem.expired ? "tEXPIRED_X" : "tVALID_UNTIL_X"),
                                              {date: redeem.expiresText})
                        }
                    }
                    Label {
                        objectName: "redeemInviteUsed"
                        visible: redeem.used
                        Layout.fillWidth: true
                        text: qsTr("tINVITE_ALREADY_USED")
                        color: Material.color(Material.Red)
                        wrapMode: Text.Wrap
                    }
                    Button {
                        objectName: "redeemInviteAccept"
                        Layout.fillWidth: true
                        highlighted: true
                        enabled: !redeem.accepting && !redeem.expired && !redeem.used
                        font.capitalization: Font.MixedCase
                        text: "\u2713  " + qsTr("tACCEPT_INVITE")
                        onClicked: redeem.accept()
                    }
                }
            }
        }
    }

    // A chip with an icon and a text.
    component InviteChip: Rectangle {
        property string glyph
        property color glyphColor: page.Material.foreground
        property alias text: chipText.text
        implicitWidth: chipRow.implicitWidth + 20
        implicitHeight: 32
        radius: 8
        color: "transparent"
        border.color: page.Material.hintTextColor
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 18
                text: parent.parent.glyph
                color: parent.parent.glyphColor
            }
            Label {
                id: chipText
                objectName: parent.parent.objectName + "Text"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
