// The signed-in user's conversations, newest activity first; a card opens its conversation,
// and coming back reloads the list.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Messages

ResponsiveMainScaffold {
    id: page
    objectName: "messagesPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("MessagesRoute")
    readonly property alias model: conversations

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarMessages {} }

    ConversationListModel { id: conversations }
    Component.onCompleted: conversations.load()

    // Back from a conversation (read there, perhaps), the list is loaded again.
    property bool conversationOpen: false
    Connections {
        target: AppRoot.router
        function onStackChanged() {
            const top = AppRoot.router.topRouteName
            if (top === "ConversationDetailRoute")
                page.conversationOpen = true
            else if (top === "MessagesRoute" && page.conversationOpen) {
                page.conversationOpen = false
                conversations.load()
            }
        }
    }

    appBar: ToolBar {
        objectName: "messagesAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "messagesTitle"
            anchors.centerIn: parent
            text: qsTr("tMESSAGES")
            font.pixelSize: 25
        }
    }

    body: Item {
        BusyIndicator {
            objectName: "messagesLoading"
            anchors.centerIn: parent
            running: conversations.status === "loading"
            visible: running
        }
        Label {
            objectName: "messagesStatusText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            visible: conversations.status === "error"
                     || (conversations.status === "loaded" && list.count === 0)
            text: conversations.status === "error"
                  ? (!Connectivity.online ? qsTr("tNO_INTERNET") : conversations.errorText)
                  : qsTr("tNO_MESSAGES_YET")
        }
        ListView {
            id: list
            objectName: "conversationList"
            anchors.fill: parent
            anchors.margins: 8
            spacing: 6
            clip: true
            visible: conversations.status === "loaded"
            model: conversations
            delegate: ConversationCard {
                width: ListView.view.width
            }
        }
    }
}
