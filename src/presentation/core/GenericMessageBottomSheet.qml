// Writes a first direct message to another user from anywhere in the app;
// after sending, the conversation with that person opens.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core

Drawer {
    id: sheet
    objectName: "genericMessageSheet"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(column.implicitHeight + 32, parent ? parent.height * 0.9 : 600)

    property string targetUserId
    property string targetName
    property var linkedEntities: ({})
    property string prefilledText
    property string targetUserAvatarUrl
    property bool sending: false

    // Opens unless the target is oneself.
    function show() {
        if (DirectMessages.canMessage(targetUserId))
            open()
    }

    Connections {
        target: DirectMessages
        enabled: sheet.sending
        function onSent() { sheet.sending = false; sheet.close() }
        function onFailed() { sheet.sending = false }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        Label {
            text: qsTr("tSEND_MESSAGE")
            font.pixelSize: 20
            font.bold: true
        }
        TextArea {
            id: input
            objectName: "messageInput"
            Layout.fillWidth: true
            Layout.maximumHeight: 4 * 22 + topPadding + bottomPadding
            wrapMode: TextArea.Wrap
            placeholderText: qsTr("tWRITE_MESSAGE")
            text: sheet.prefilledText
            background: Rectangle { radius: 8; border.color: "#9e9e9e"; color: "transparent" }
        }
        Button {
            objectName: "messageSend"
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            text: qsTr("tSEND")
            enabled: !sheet.sending
            onClicked: {
                // Set first: the answer can come before send() returns.
                sheet.sending = true
                if (!DirectMessages.send(sheet.targetUserId, sheet.targetName, input.text, sheet.linkedEntities,
                                         sheet.targetUserAvatarUrl))
                    sheet.sending = false
            }
        }
    }
}
