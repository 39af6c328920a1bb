// The reported user: name, mail, nickname and role.
import QtQuick
import QtQuick.Controls

Dialog {
    id: dialog
    objectName: "reportUserDetailsDialog"

    property var user: ({})

    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    modal: true
    title: "User Details"

    Column {
        width: parent.width
        spacing: 6
        Label { objectName: "reportUserName"; text: "Name: " + (dialog.user.name || "") }
        Label { text: "Email: " + (dialog.user.email || "") }
        Label { text: "Nickname: " + (dialog.user.nickname || "") }
        Label { text: "Role: " + (dialog.user.role || "") }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "reportUserClose"
            flat: true
            text: "Close"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
