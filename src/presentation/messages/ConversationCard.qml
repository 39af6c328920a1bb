// One conversation of the list: the other user's avatar with the online ring, the name, the
// last message with its time, and the status mark; a tap opens the conversation.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

ItemDelegate {
    id: card
    objectName: "conversationCard"

    required property string conversationId
    required property string otherUserId
    required property string name
    required property string avatarUrl
    required property string lastMessage
    required property string timeText
    required property int unreadCount
    required property string mark
    required property var lastSeen

    implicitHeight: 76
    background: Rectangle {
        radius: 12
        color: card.down ? Qt.darker(Material.background, 1.05) : Material.background
        border.color: "#E0E0E0"
    }
    onClicked: Destinations.activate({verb: "push", route: "ConversationDetailRoute",
                                      args: {conversationId: card.conversationId, name: card.name,
                                             avatarUrl: card.avatarUrl, otherUserId: card.otherUserId,
                                             otherUserLastSeen: card.lastSeen}})

    contentItem: RowLayout {
        spacing: 12
        UserAvatar {
            address: card.avatarUrl
            size: 56
            showOnlineRing: true
            lastSeen: card.lastSeen === null ? undefined : card.lastSeen
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Label {
                    objectName: "conversationName"
                    text: card.name
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "conversationTime"
                    text: card.timeText
                    font.pixelSize: 12
                    color: "#757575"
                }
                Label {
                    objectName: "conversationMark"
                    visible: card.mark !== "unread"
                    text: card.mark === "read" ? "done_all" : card.mark === "sent" ? "done" : "mail_outline"
                    font.family: "Material Icons"
                    font.pixelSize: card.mark === "none" ? 16 : 18
                    color: card.mark === "read" ? "#2196F3" : "#9E9E9E"
                }
                Rectangle {
                    objectName: "conversationUnread"
                    visible: card.mark === "unread"
                    radius: height / 2
                    color: "#66BB6A"
                    implicitHeight: 20
                    implicitWidth: Math.max(20, unread.implicitWidth + 10)
                    Label {
                        id: unread
                        anchors.centerIn: parent
                        text: card.unreadCount
                        font.pixelSize: 12
                        font.bold: true
                        color: "black"
                    }
                }
            }
            Label {
                objectName: "conversationLastMessage"
                text: card.lastMessage
                font.pixelSize: 13
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
