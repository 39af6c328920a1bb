// One message's bubble: the pin row, the text, and the footer with the edited mark, the time
// and, on one's own messages, the read ticks (one light tick while unread, two light-blue
// ones once read). It is at most 78 % of the window wide, within 280 to 560 px.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Messages

Rectangle {
    id: bubble
    objectName: "messageBubble"

    property string content
    property bool own: false
    property string timeText
    property bool isRead: false
    property bool pinned: false
    property bool isEdited: false
    property bool pending: false
    property bool failed: false
    // The message's linked-entities record (JSON text) and the signed-in user.
    property string linkedEntities
    property string userId
    property string messageId
    property string senderId
    // The page's message actions; without them a tap opens no menu.
    property var actions: null
    signal editRequested()
    signal reportRequested()

    readonly property real windowWidth: Window.width > 0 ? Window.width : 400
    readonly property real maxWidth: Math.max(280, Math.min(560, windowWidth * 0.78))
    readonly property color softText: own ? "#B3FFFFFF" : "#616161"

    radius: 12
    color: own ? "#448AFF" : "#E0E0E0"
    opacity: pending ? 0.7 : 1
    // The text's own width, unwrapped: a wrapped label reports the width it was wrapped to.
    // A few pixels spare, so that a text exactly as wide as measured is not wrapped by rounding.
    width: Math.min(maxWidth, Math.max(Math.ceil(naturalText.implicitWidth) + 4, preview.implicitWidth, footer.implicitWidth,
                                       pinRow.visible ? pinRow.implicitWidth : 0) + 24)
    height: column.implicitHeight + 16

    TapHandler {
        onTapped: (point) => {
            if (bubble.actions && bubble.messageId !== "")
                menu.popup(point.position.x, point.position.y)
        }
        onLongPressed: {
            if (bubble.actions && bubble.messageId !== "")
                bubble.reportRequested()
        }
    }
    Menu {
        id: menu
        objectName: "messageMenu"
        MenuItem {
            objectName: "messageMenuCopy"
            text: qsTr("tCOPY")
            height: 48
            onTriggered: bubble.actions.copy(bubble.content)
        }
        MenuItem {
            objectName: "messageMenuDelete"
            text: qsTr("tDELETE")
            visible: bubble.own
            height: visible ? 48 : 0
            onTriggered: bubble.actions.remove(bubble.userId, bubble.messageId, bubble.senderId)
        }
        MenuItem {
            objectName: "messageMenuEdit"
            text: qsTr("tEDIT")
            visible: bubble.own
            height: visible ? 48 : 0
            onTriggered: bubble.editRequested()
        }
        MenuItem {
            objectName: "messageMenuPin"
            text: bubble.pinned ? qsTr("tUNPIN") : qsTr("tPIN")
            height: 48
            onTriggered: bubble.actions.setPinned(bubble.messageId, !bubble.pinned)
        }
        MenuItem {
            objectName: "messageMenuReport"
            text: qsTr("tREPORT")
            visible: !bubble.own
            height: visible ? 48 : 0
            onTriggered: bubble.reportRequested()
        }
    }

    ColumnLayout {
        id: column
        x: 12
        y: 8
        width: bubble.width - 24
        spacing: 4
        Row {
            id: pinRow
            visible: bubble.pinned
            spacing: 4
            Label {
                text: "push_pin"
                font.family: "Material Icons"
                font.pixelSize: 12
                color: bubble.softText
            }
            Label {
                text: qsTr("tPIN")
                font.pixelSize: 11
                font.italic: true
                color: bubble.softText
            }
        }
        Text {
            id: naturalText
            visible: false
            text: bubble.content
            textFormat: Text.PlainText
            font: messageText.font
        }
        Label {
            id: messageText
            objectName: "messageText"
            text: bubble.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: bubble.own ? "white" : "#DE000000"
            Layout.fillWidth: true
        }
        MessagePreview {
            id: preview
            own: bubble.own
            preview: LinkedEntities.preview(bubble.linkedEntities, bubble.userId)
            Layout.fillWidth: true
            Layout.preferredWidth: implicitWidth
            Layout.maximumWidth: bubble.maxWidth - 24
        }
        Row {
            id: footer
            Layout.alignment: Qt.AlignRight
            spacing: 4
            Label {
                visible: bubble.isEdited
                text: "(" + qsTr("tEDITED") + ")"
                font.pixelSize: 11
                font.italic: true
                color: bubble.softText
            }
            Label {
                objectName: "messageTime"
                text: bubble.timeText
                font.pixelSize: 11
                color: bubble.softText
            }
            Label {
                objectName: "messageTicks"
                visible: bubble.own
                text: bubble.failed ? "error_outline" : bubble.isRead ? "done_all" : "done"
                font.family: "Material Icons"
                font.pixelSize: 14
                color: bubble.failed ? "#FFCDD2" : bubble.isRead ? "#B3E5FC" : "#B3FFFFFF"
            }
        }
    }
}
