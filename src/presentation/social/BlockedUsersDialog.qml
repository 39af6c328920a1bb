// The users the signed-in user has blocked, each with a button that unblocks them.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

Dialog {
    id: dialog
    objectName: "blockedUsersDialog"

    modal: true
    anchors.centerIn: parent
    width: parent ? parent.width - 32 : 480
    title: qsTr("tBLOCKED_USERS_TITLE")

    BlockedUsersModel {
        id: blocked
        objectName: "blockedUsersModel"
        onUnblocked: SnackBars.show(qsTr("tUSER_UNBLOCKED"))
        onUnblockFailed: SnackBars.show(qsTr("tERROR_UNBLOCKING_USER"), "error")
    }
    onAboutToShow: blocked.load()

    contentItem: Item {
        implicitWidth: 400
        implicitHeight: blocked.loading || blocked.users.length === 0 ? 80 : list.implicitHeight

        BusyIndicator {
            objectName: "blockedUsersLoading"
            anchors.centerIn: parent
            visible: blocked.loading
            running: visible
        }
        Label {
            objectName: "blockedUsersEmpty"
            anchors.centerIn: parent
            visible: !blocked.loading && blocked.users.length === 0
            text: qsTr("tNO_BLOCKED_USERS")
        }
        ListView {
            id: list
            objectName: "blockedUsersList"
            anchors.fill: parent
            visible: !blocked.loading && blocked.users.length > 0
            clip: true
            implicitHeight: Math.min(contentHeight, 400)
            model: blocked.users
            delegate: Item {
                width: ListView.view.width
                height: row.implicitHeight + 16
                RowLayout {
                    id: row
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    Label {
                        objectName: "blockedUserName"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        text: modelData.nickname
                    }
                    Button {
                        objectName: "unblock_" + modelData.id
                        highlighted: true
                        text: qsTr("tUNBLOCK")
                        onClicked: blocked.unblock(modelData.id)
                    }
                }
                Rectangle {
                    visible: index > 0
                    width: parent.width
                    height: 1
                    color: Qt.rgba(0, 0, 0, 0.12)
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "blockedUsersClose"
            text: qsTr("tCLOSE")
            flat: true
            onClicked: dialog.close()
        }
    }
}
