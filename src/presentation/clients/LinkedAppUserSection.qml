// The card of a client's own app account: unlinked, a hint and the way to link a user
// found by e-mail; linked, the user's profile, a first message to them and unlinking.
// Every change of the link is stored at once, apart from the page's save.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Clients

Pane {
    id: card
    objectName: "linkedAppUserSection"

    property string clientId
    // The link the client had when the page opened.
    property string initialLinkedUserId
    readonly property alias model: link

    padding: 16
    background: Rectangle {
        radius: 12
        color: card.Material.dialogColor
        border.color: Qt.rgba(0, 0, 0, 0.12)
    }

    LinkedAppUserModel {
        id: link
        clientId: card.clientId
        onNotice: key => SnackBars.show(qsTr(key), "plain")
    }
    Component.onCompleted: Qt.callLater(() => link.start(card.initialLinkedUserId))

    // A user row: the avatar, the title and the subtitle when there is one.
    component ProfilePreview: RowLayout {
        property string avatarUrl
        property string title
        property string subtitle
        spacing: 12
        UserAvatar { address: parent.avatarUrl; size: 40 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "linkedUserTitle"
                Layout.fillWidth: true
                text: parent.parent.title !== "" ? parent.parent.title : qsTr("tAPP_USER")
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                objectName: "linkedUserSubtitle"
                Layout.fillWidth: true
                visible: parent.parent.subtitle !== ""
                text: parent.parent.subtitle
                font.pixelSize: 12
                opacity: 0.7
                elide: Text.ElideRight
            }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 10
        RowLayout {
            spacing: 8
            Label { font.family: "Material Icons"; font.pixelSize: 20; text: "link"; color: Material.primary }
            Label { text: qsTr("tAPP_USER_LINK"); font.pixelSize: 15; font.weight: Font.Medium }
        }
        RowLayout {
            visible: link.linkedUserId === ""
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "linkedUserHint"
                Layout.fillWidth: true
                text: qsTr("tAPP_USER_LINK_HINT")
                wrapMode: Text.Wrap
                font.pixelSize: 13
            }
            Button {
                objectName: "linkedUserConnect"
                flat: true
                enabled: !link.busy
                font.capitalization: Font.MixedCase
                text: "\u2795  " + qsTr("tCONNECT_APP_USER")
                onClicked: Dialogs.open(connectDialog, card, {})
            }
        }
        ProgressBar {
            objectName: "linkedUserLoading"
            visible: link.linkedUserId !== "" && link.loadingProfile
            indeterminate: true
            Layout.fillWidth: true
        }
        ProfilePreview {
            objectName: "linkedUserPreview"
            visible: link.linkedUserId !== "" && !link.loadingProfile
            Layout.fillWidth: true
            avatarUrl: link.avatarUrl
            title: link.hasProfile ? link.previewTitle : ""
            subtitle: link.hasProfile ? link.previewSubtitle : link.shortId
        }
        RowLayout {
            visible: link.linkedUserId !== ""
            spacing: 8
            Button {
                objectName: "linkedUserMessage"
                highlighted: true
                enabled: !link.busy
                font.capitalization: Font.MixedCase
                text: "\u2709  " + qsTr("tSEND_MESSAGE")
                onClicked: {
                    if (!DirectMessages.canMessage(link.linkedUserId))
                        return
                    Dialogs.open(messageSheet, card, {
                        targetUserId: link.linkedUserId,
                        targetName: link.messageName !== "" ? link.messageName : qsTr("tAPP_USER"),
                        targetUserAvatarUrl: link.avatarUrl,
                        prefilledText: ""
                    })
                }
            }
            Button {
                objectName: "linkedUserDisconnect"
                flat: true
                enabled: !link.busy
                font.capitalization: Font.MixedCase
                text: qsTr("tDISCONNECT")
                onClicked: Dialogs.open(confirmDisconnect, card, {})
            }
        }
    }

    Component {
        id: connectDialog
        Dialog {
            id: dialog
            objectName: "connectAppUserDialog"
            modal: true
            anchors.centerIn: parent
            width: Math.min(460 + 48, parent ? parent.width - 32 : 508)
            title: qsTr("tCONNECT_APP_USER")
            ConnectUserSearch { id: search }
            ColumnLayout {
                width: parent.width
                spacing: 10
                Label {
                    Layout.fillWidth: true
                    text: qsTr("tCONNECT_APP_USER_HINT")
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        TextField {
                            id: emailField
                            objectName: "connectAppUserEmail"
                            Layout.fillWidth: true
                            placeholderText: qsTr("tEMAIL")
                            inputMethodHints: Qt.ImhEmailCharactersOnly
                            onAccepted: search.search(text)
                        }
                        Label {
                            objectName: "connectAppUserError"
                            visible: search.errorKey !== ""
                            text: search.errorKey !== "" ? qsTr(search.errorKey) : ""
                            color: Material.color(Material.Red)
                            font.pixelSize: 12
                        }
                    }
                    ToolButton {
                        objectName: "connectAppUserSearch"
                        Layout.alignment: Qt.AlignTop
                        enabled: !search.searching
                        text: search.searching ? "" : "search"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 24
                        onClicked: search.search(emailField.text)
                        BusyIndicator {
                            anchors.centerIn: parent
                            width: 18
                            height: 18
                            running: search.searching
                            visible: running
                        }
                    }
                }
                ProfilePreview {
                    objectName: "connectAppUserFound"
                    visible: search.hasFound
                    Layout.fillWidth: true
                    avatarUrl: search.found.avatar_url || ""
                    title: search.foundTitle
                    subtitle: search.foundSubtitle
                }
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "connectAppUserCancel"
                    text: qsTr("tCANCEL")
                    flat: true
                    onClicked: dialog.close()
                }
                Button {
                    objectName: "connectAppUserConfirm"
                    text: qsTr("tCONFIRM")
                    highlighted: true
                    enabled: search.hasFound
                    onClicked: {
                        const id = search.found.id
                        dialog.close()
                        link.link(id)
                    }
                }
            }
        }
    }
    Component {
        id: confirmDisconnect
        Dialog {
            id: ask
            objectName: "disconnectAppUserDialog"
            modal: true
            anchors.centerIn: parent
            width: Math.min(400, parent ? parent.width - 32 : 400)
            title: qsTr("tDISCONNECT_APP_USER")
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("tDISCONNECT_APP_USER_CONFIRMATION")
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "disconnectAppUserCancel"
                    text: qsTr("tCANCEL")
                    flat: true
                    onClicked: ask.close()
                }
                Button {
                    objectName: "disconnectAppUserConfirm"
                    text: qsTr("tDISCONNECT")
                    highlighted: true
                    onClicked: { ask.close(); link.link("") }
                }
            }
        }
    }
    Component {
        id: messageSheet
        GenericMessageBottomSheet {}
    }
}
