// Another user's public page: avatar with rank ring, name and rank, interests and
// biography, public gardens and comments; write a first message or block the user.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Community
import Hortana.Home
import Hortana.Profile
import Hortana.Social
import Hortana.Shell

Page {
    id: page
    objectName: "userProfilePage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    readonly property string userId: routeArgs && routeArgs.userId !== undefined ? String(routeArgs.userId) : ""
    readonly property var user: profile.user

    UserProfileModel {
        id: profile
        userId: page.userId
        onCommentsChanged: if (commentsState === "error") logCommentsError()
    }
    // Comment authors come from the app's user cache, as on the home page.
    RecentCommentsModel { id: authors }

    header: ToolBar {
        visible: profile.state === "loaded"
        Material.background: "transparent"
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "profileBack"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "arrow_back"
                onClicked: if (AppRoot.router) AppRoot.router.maybePopPage()
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "profileMore"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "more_vert"
                onClicked: page.startBlock()
            }
        }
    }

    function startBlock() {
        const refusal = CommunityActions.blockRefusal(page.userId)
        if (refusal !== "") {
            SnackBars.show(refusal)
            return
        }
        if (CommunityActions.userId === "")
            return
        Dialogs.open(blockDialog, page, {nickname: user.nickname !== "" ? user.nickname : "Unknown"})
    }
    function sendMessage() {
        if (profile.ownProfile)
            return
        if (!DirectMessages.canMessage(page.userId))
            return
        Dialogs.open(messageSheet, page, {
            targetUserId: page.userId,
            targetName: user.nickname !== "" ? user.nickname : qsTr("tUNKNOWN_USER"),
            targetUserAvatarUrl: user.avatarUrl,
            linkedEntities: ({})
        })
    }

    BusyIndicator {
        objectName: "profileLoading"
        anchors.centerIn: parent
        visible: profile.state === "loading"
        running: visible
    }
    Label {
        objectName: "profileError"
        anchors.centerIn: parent
        visible: profile.state === "error"
        text: "Error: " + profile.errorText
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: profile.state === "loaded"
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            width: scroller.width - 32
            spacing: 0

            RowLayout {
                spacing: 16
                UserAvatar {
                    objectName: "profileAvatar"
                    address: page.user.avatarUrl || ""
                    size: 120
                    hasLevelRing: true
                    levelRingWidth: 3.5
                    levelRingColor: page.user.rankColor || "#BDBDBD"
                    levelRingGlow: page.user.rankGlow === true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Label {
                        objectName: "profileName"
                        Layout.fillWidth: true
                        text: page.user.displayName || ""
                        font.pixelSize: 26
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "profileRank"
                        text: page.user.rankText || ""
                        opacity: 0.7
                    }
                }
            }
            Item { implicitHeight: 24 }
            ColumnLayout {
                objectName: "profileAbout"
                Layout.fillWidth: true
                visible: (page.user.interests || "") !== "" || (page.user.bio || "") !== ""
                spacing: 8
                Label {
                    objectName: "profileInterests"
                    Layout.fillWidth: true
                    visible: (page.user.interests || "") !== ""
                    wrapMode: Text.Wrap
                    text: qsTr("tINTERESTS") + ": " + (page.user.interests || "")
                }
                Label {
                    objectName: "profileBio"
                    Layout.fillWidth: true
                    visible: (page.user.bio || "") !== ""
                    wrapMode: Text.Wrap
                    text: page.user.bio || ""
                }
                Item { implicitHeight: 16 }
            }
            Label { text: qsTr("tGARDENS"); font.bold: true; font.pixelSize: 18 }
            Item { implicitHeight: 12 }
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                visible: profile.gardensLoading
                running: visible
            }
            Label {
                objectName: "profileNoGardens"
                Layout.alignment: Qt.AlignHCenter
                visible: !profile.gardensLoading && profile.gardens.length === 0
                text: qsTr("tNO_GARDENS")
            }
            ListView {
                objectName: "profileGardens"
                Layout.fillWidth: true
                Layout.preferredHeight: 180
                visible: !profile.gardensLoading && profile.gardens.length > 0
                orientation: ListView.Horizontal
                spacing: 12
                clip: true
                model: profile.gardens
                delegate: CommunityGardenCard { garden: modelData }
            }
            Item { implicitHeight: 24 }
            Label { text: qsTr("tCOMMENTS"); font.bold: true; font.pixelSize: 18 }
            Item { implicitHeight: 12 }
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                visible: profile.commentsState === "loading"
                running: visible
            }
            Label {
                objectName: "profileNoComments"
                visible: profile.commentsState === "loaded" && profile.comments.length === 0
                text: qsTr("tNO_COMMENTS_YET")
            }
            Label {
                objectName: "profileCommentsFailed"
                Layout.fillWidth: true
                visible: profile.commentsState === "error"
                wrapMode: Text.Wrap
                text: qsTr("tFAILED_TO_LOAD_COMMENTS") + ": " + qsTr("tNO_INTERNET")
            }
            // The rows stand in a Column: a layout of this Qt may still read a row a new
            // model has just destroyed when its size changes before its next polish.
            Column {
                id: commentRows
                Layout.fillWidth: true
                spacing: 0
                visible: commentRepeater.count > 0
                Repeater {
                    id: commentRepeater
                    model: profile.commentsState === "loaded" ? profile.comments : []
                    ColumnLayout {
                        width: commentRows.width
                        spacing: 0
                        Item { visible: index > 0; implicitHeight: 10 }
                        RecentCommentWidget { Layout.fillWidth: true; comment: modelData; authors: authors }
                    }
                }
            }
            Item { implicitHeight: 40 }
        }
    }

    footer: Item {
        visible: profile.state === "loaded"
        implicitHeight: visible ? 72 : 0
        Button {
            objectName: "profileSendMessage"
            anchors.fill: parent
            anchors.margins: 12
            highlighted: true
            text: "\u2709  " + qsTr("tSEND_MESSAGE")
            onClicked: page.sendMessage()
        }
    }

    Component {
        id: messageSheet
        GenericMessageBottomSheet {}
    }
    Component {
        id: blockDialog
        BlockUserDialog {
            onConfirmed: function(spam, alsoReport) {
                CommunityActions.blockUser("", "player_profile", page.userId, spam, alsoReport)
            }
        }
    }
}
