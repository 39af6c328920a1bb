// One conversation: the messages growing upwards from the newest at the bottom, older ones
// loaded near the top, new ones arriving live, the date dividers, and the input whose text
// is kept as the conversation's draft.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Social
import Hortana.Messages

Page {
    id: page
    objectName: "conversationDetailPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    // The router's entry of this page (set by the router view): every way back (the arrow,
    // Escape, Alt+Left) first reads the badge counts again, then the page pops only itself.
    property QtObject routeEntry: null

    readonly property string conversationId: routeArgs.conversationId || ""
    readonly property string name: routeArgs.name || ""
    readonly property string avatarUrl: routeArgs.avatarUrl || ""
    readonly property string otherUserId: routeArgs.otherUserId || ""
    readonly property alias model: messages
    readonly property alias list: list

    // Shown while the list stands more than 50 px above the newest message.
    property bool showScrollToBottom: false

    ConversationMessagesModel {
        id: messages
        conversationId: page.conversationId
        otherUserId: page.otherUserId
        onFirstPageLoaded: Qt.callLater(list.positionViewAtBeginning)
        onNewMessagesArrived: {
            if (page.distanceFromBottom() > 200) {
                page.showScrollToBottom = true
                messages.hasNewMessages = true
            }
        }
        onSendFailed: SnackBars.show(qsTr("tMESSAGE_SEND_FAILED"), "error")
        onLocated: (row) => list.positionViewAtIndex(row, ListView.Center)
        onLeft: {
            const router = AppRoot.router
            if (page.routeEntry)
                page.routeEntry.leaveVetoed = false
            if (!(router && page.routeEntry && router.popEntry(page.routeEntry)))
                Destinations.back()
        }
    }
    Binding {
        target: page.routeEntry
        property: "leaveVetoed"
        value: true
        when: page.routeEntry !== null
        restoreMode: Binding.RestoreNone
    }
    Connections {
        target: page.routeEntry
        function onLeaveRequested() { messages.leave() }
    }
    Component.onCompleted: messages.start()

    // Edits and pins come back through the change stream; the actions only say how they went.
    MessageActions {
        id: messageActions
        onNotice: (key, kind) => SnackBars.show(qsTr(key), kind === "error" ? "error" : "plain")
    }
    // The report of one message: from its menu or a long press; one's own is never filed.
    function reportMessage(messageId, senderId, content, own) {
        Dialogs.open(messageReportDialog, page, {messageId: messageId, senderId: senderId, content: content, own: own})
    }
    Component {
        id: messageReportDialog
        ReportDialog {
            property string messageId
            property string senderId
            property string content
            property bool own
            onAnswered: (text) => {
                if (!own)
                    CommunityActions.reportContent("message", messageId, senderId, text, content)
            }
        }
    }
    EditMessageDialog {
        id: editDialog
        property string messageId
        property string senderId
        parent: Overlay.overlay
        onSaved: (answer) => messageActions.edit(messages.userId, messageId, text, answer, senderId)
    }

    // Pixels between the list's position and its newest message.
    function distanceFromBottom() {
        return Math.max(0, list.contentHeight - list.height - (list.contentY - list.originY))
    }
    function scrollToBottom() {
        list.positionViewAtBeginning()
        page.showScrollToBottom = false
        messages.hasNewMessages = false
    }
    function sendDraft() {
        if (messages.send())
            page.scrollToBottom()
    }

    header: ToolBar {
        objectName: "conversationAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 10
            BackArrow {
                objectName: "conversationBack"
                // The badge counts are read again before the page closes.
                stepBack: function() {
                    messages.leave()
                    return true
                }
            }
            UserAvatar {
                objectName: "conversationAvatar"
                address: page.avatarUrl
                size: 36
                showOnlineRing: true
                lastSeen: page.routeArgs.otherUserLastSeen || undefined
            }
            Label {
                objectName: "conversationTitle"
                text: page.name
                font.pixelSize: 18
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            ConversationReportActions {
                conversationId: page.conversationId
                otherUserId: page.otherUserId
                name: page.name
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PinnedBanner {
            Layout.fillWidth: true
            pinned: messages.pinnedMessages
            index: messages.pinnedIndex
            onTapped: messages.showNextPinned()
        }

        ListView {
            id: list
            objectName: "conversationMessages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Row 0, the newest message, stands at the bottom.
            verticalLayoutDirection: ListView.BottomToTop
            spacing: 4
            model: messages
            delegate: MessageItem {
                width: ListView.view.width
                showNewMessagesLabel: messages.hasNewMessages && index === 1
                userId: messages.userId
                actions: messageActions
                onReportRequested: (messageId, senderId, content, own) => page.reportMessage(messageId, senderId, content, own)
                onEditRequested: (messageId, content, senderId) => {
                    editDialog.messageId = messageId
                    editDialog.senderId = senderId
                    editDialog.text = content
                    editDialog.open()
                }
            }
            onContentYChanged: {
                if (!page.visible)
                    return
                const fromBottom = page.distanceFromBottom()
                if (fromBottom <= 50)
                    page.showScrollToBottom = false
                else if (!page.showScrollToBottom)
                    page.showScrollToBottom = true
                if (list.contentY - list.originY <= 50 && list.count > 0)
                    messages.loadOlder()
            }
        }

        Pane {
            Layout.fillWidth: true
            padding: 8
            RowLayout {
                anchors.fill: parent
                spacing: 8
                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(Math.max(input.implicitHeight, 2 * 22 + 16), 5 * 22 + 16)
                    TextArea {
                        id: input
                        objectName: "messageInput"
                        placeholderText: qsTr("tTYPE_MESSAGE")
                        wrapMode: TextArea.Wrap
                        text: messages.draft
                        onTextChanged: messages.draft = text
                    }
                }
                Column {
                    spacing: 0
                    ToolButton {
                        objectName: "messageSend"
                        text: "send"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 22
                        onClicked: page.sendDraft()
                        ToolTip.text: qsTr("tSEND")
                        ToolTip.visible: hovered
                    }
                    ToolButton {
                        objectName: "messageInputCopy"
                        anchors.horizontalCenter: parent.horizontalCenter
                        implicitHeight: 28
                        implicitWidth: 28
                        text: "content_copy"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 12
                        Material.foreground: Material.color(Material.Grey)
                        onClicked: messageActions.copyInput(input.text)
                        ToolTip.text: qsTr("tCOPY")
                        ToolTip.visible: hovered
                    }
                    ToolButton {
                        objectName: "messageInputPaste"
                        anchors.horizontalCenter: parent.horizontalCenter
                        implicitHeight: 28
                        implicitWidth: 28
                        text: "content_paste"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 12
                        Material.foreground: Material.color(Material.Grey)
                        onClicked: {
                            input.text = messageActions.withPasted(input.text)
                            input.cursorPosition = input.length
                        }
                        ToolTip.text: qsTr("tPASTE_FROM_CLIPBOARD")
                        ToolTip.visible: hovered
                    }
                }
            }
        }
    }

    RoundButton {
        objectName: "scrollToBottom"
        visible: page.showScrollToBottom
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 200
        text: "arrow_downward"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        onClicked: page.scrollToBottom()
    }
}
