// One row of a conversation: the date divider when the message opens a day, the
// new-messages label, and the message's bubble at the end of the row for one's own
// message, at its start for the other user's.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core

Column {
    id: item

    required property int index
    required property string messageId
    required property string content
    required property bool own
    required property string timeText
    required property bool isRead
    required property bool pinned
    required property bool isEdited
    required property bool pending
    required property bool failed
    required property string dividerKind
    required property int dividerDays
    required property string dividerDate
    required property string linkedEntities
    required property string senderId
    property string userId
    property var actions: null
    signal editRequested(string messageId, string content, string senderId)
    signal reportRequested(string messageId, string senderId, string content, bool own)
    property bool showNewMessagesLabel: false

    spacing: 4
    topPadding: 2
    bottomPadding: 2

    RowLayout {
        objectName: "dateDivider"
        visible: item.dividerKind !== ""
        width: item.width - 32
        x: 16
        spacing: 8
        Rectangle { Layout.fillWidth: true; height: 1; color: "#BDBDBD" }
        Label {
            objectName: "dateDividerLabel"
            font.pixelSize: 12
            color: "#757575"
            text: item.dividerKind === "today" ? qsTr("tTODAY")
                : item.dividerKind === "yesterday" ? qsTr("tYESTERDAY")
                : item.dividerKind === "days" ? I18n.format(qsTr("tDAYS_AGO"), {}, [item.dividerDays])
                : item.dividerDate
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: "#BDBDBD" }
    }

    Rectangle {
        objectName: "newMessagesLabel"
        visible: item.showNewMessagesLabel
        anchors.horizontalCenter: parent.horizontalCenter
        radius: height / 2
        color: "#FB8C00"
        width: newLabel.implicitWidth + 24
        height: newLabel.implicitHeight + 8
        Label {
            id: newLabel
            anchors.centerIn: parent
            text: qsTr("tNEW_MESSAGES")
            color: "white"
            font.pixelSize: 12
        }
    }

    Item {
        width: item.width
        height: bubble.height
        MessageBubble {
            id: bubble
            x: item.own ? parent.width - width - 8 : 8
            content: item.content
            own: item.own
            timeText: item.timeText
            isRead: item.isRead
            pinned: item.pinned
            isEdited: item.isEdited
            pending: item.pending
            failed: item.failed
            linkedEntities: item.linkedEntities
            messageId: item.messageId
            senderId: item.senderId
            actions: item.actions
            onEditRequested: item.editRequested(item.messageId, item.content, item.senderId)
            onReportRequested: item.reportRequested(item.messageId, item.senderId, item.content, item.own)
            userId: item.userId
        }
    }
}
