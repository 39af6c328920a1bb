// The conversation's menu in its app bar: report the whole conversation (after a hint that
// single messages are reported from their own menu) or block its other user.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

ToolButton {
    id: root
    objectName: "conversationMenuButton"

    property string conversationId
    property string otherUserId
    property string name

    text: "more_vert"
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 22
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "conversationMenu"
        y: root.height
        MenuItem {
            objectName: "conversationMenuReport"
            text: qsTr("tREPORT_CONVERSATION")
            height: 48
            onTriggered: Dialogs.open(hintDialog, root, {})
        }
        MenuItem {
            objectName: "conversationMenuBlock"
            text: qsTr("tBLOCK_USER")
            height: 48
            onTriggered: {
                const refusal = CommunityActions.blockRefusal(root.otherUserId)
                if (refusal !== "")
                    SnackBars.show(refusal)
                else
                    Dialogs.open(blockDialog, root, {nickname: root.name})
            }
        }
    }

    Component {
        id: hintDialog
        Dialog {
            objectName: "reportHintDialog"
            title: qsTr("tREPORT_HINT_TITLE")
            modal: true
            anchors.centerIn: parent
            width: Math.min(parent ? parent.width - 32 : 400, 440)
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("tREPORT_HINT_TEXT")
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "reportSingleMessage"
                    text: qsTr("tREPORT_SINGLE_MESSAGE")
                    flat: true
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
                Button {
                    objectName: "reportWholeConversation"
                    text: qsTr("tREPORT_WHOLE_CONVERSATION")
                    highlighted: true
                    DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                }
            }
            onAccepted: Dialogs.open(reportDialog, root, {})
        }
    }
    Component {
        id: reportDialog
        ReportDialog {
            onAnswered: (text) => CommunityActions.reportContent("conversation", root.conversationId,
                                                                 root.otherUserId, text)
        }
    }
    Component {
        id: blockDialog
        BlockUserDialog {
            onConfirmed: (spam, alsoReport) => CommunityActions.blockUser(root.conversationId, "conversation",
                                                                          root.otherUserId, spam, alsoReport)
        }
    }
}
