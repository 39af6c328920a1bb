// The app bar's messages button with the unread count.
import QtQuick
import QtQuick.Controls
import Hortana.Core

ToolButton {
    id: root
    objectName: "messageActionIcon"
    ToolTip.visible: hovered
    ToolTip.text: qsTr("tMESSAGES")
    onClicked: {
        Destinations.activate({verb: "push", route: "MessagesRoute"})
        Badges.clearMessages()
    }
    contentItem: BadgeIcon {
        icon: "mail_outline"
        iconSize: 26
        badgeName: "messages"
        color: root.palette.buttonText
    }
}
