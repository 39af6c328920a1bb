// One plant comment in a list: author, age, text, photo and like button, and
// the menu of its actions.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

Item {
    id: item
    objectName: "commentItem"

    // {id, text, authorId, authorName, createdAt, imagePath}
    property var comment: ({})
    property bool isAdmin: false
    // The author's cached profile {nickname, avatarUrl}; null while it loads.
    property var authorProfile: null
    property string storageBase

    // The values of UpdateComment from the edit dialog, after they went to the comment bloc.
    signal updateRequested(var values)
    signal deleteRequested(var commentId)
    // The author's profile is not cached yet: the owner loads it.
    signal profileWanted(string authorId)

    readonly property bool waitingForProfile: !!comment.authorId && authorProfile === null
    readonly property string displayName: authorProfile && authorProfile.nickname ? authorProfile.nickname
                                        : comment.authorName ? comment.authorName : qsTr("tUNKNOWN_USER")

    implicitWidth: 400
    implicitHeight: waitingForProfile ? 40 : card.implicitHeight + 16
    Component.onCompleted: if (waitingForProfile) profileWanted(comment.authorId)

    BusyIndicator {
        objectName: "commentLoading"
        visible: item.waitingForProfile
        running: visible
        anchors.centerIn: parent
        width: 24
        height: 24
    }

    Pane {
        id: card
        objectName: "commentCard"
        visible: !item.waitingForProfile
        x: 16
        y: 8
        width: item.width - 32
        padding: 12
        Material.elevation: 1
        background: Rectangle {
            radius: 12
            color: card.Material.backgroundColor
            border.color: Qt.rgba(0, 0, 0, 0.08)
        }
        RowLayout {
            width: parent.width
            spacing: 12
            UserAvatar {
                Layout.alignment: Qt.AlignTop
                address: item.authorProfile && item.authorProfile.avatarUrl ? item.authorProfile.avatarUrl : ""
                size: 40
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Label {
                        objectName: "commentAuthor"
                        Layout.fillWidth: true
                        text: item.displayName
                        elide: Text.ElideRight
                        color: item.Material.hintTextColor
                        font.pixelSize: 12
                    }
                    Label {
                        text: item.comment.createdAt ? ViewText.relativeTime(item.comment.createdAt) : ""
                        color: item.Material.hintTextColor
                        font.pixelSize: 12
                    }
                }
                Label {
                    objectName: "commentText"
                    visible: (item.comment.text || "").trim() !== ""
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: (item.comment.text || "").trim()
                    font.pixelSize: 14
                }
                SafeAssetImage {
                    visible: !!item.comment.imagePath
                    Layout.fillWidth: true
                    Layout.preferredHeight: 150
                    path: item.comment.imagePath ? "comment-image/" + item.comment.imagePath : ""
                }
                LikeButton {
                    visible: item.comment.id !== undefined && item.comment.id !== null
                    commentId: item.comment.id !== undefined ? item.comment.id : -1
                    authorId: item.comment.authorId || ""
                }
            }
            ToolButton {
                objectName: "commentMenuButton"
                Layout.alignment: Qt.AlignTop
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                text: "more_vert"
                onClicked: sheet.open()
            }
        }
    }

    ContentActionSheet {
        id: sheet
        parent: item.Window.window ? Dialogs.host(item) : item
        contentType: "comment"
        contentId: item.comment.id !== undefined ? String(item.comment.id) : ""
        authorId: item.comment.authorId || ""
        nickname: item.comment.authorName || qsTr("tUNKNOWN_USER")
        isAdmin: item.isAdmin
        onEditRequested: {
            Dialogs.open(editDialog, item, {
                plantId: item.comment.plantId !== undefined && item.comment.plantId !== null ? String(item.comment.plantId) : "",
                comment: item.comment
            })
        }
        onDeleteConfirmed: {
            ContentEdits.deleteComment(item.comment.id)
            item.deleteRequested(item.comment.id)
        }
    }

    Component {
        id: editDialog
        AddCommentDialog {
            onSubmitted: values => {
                ContentEdits.updateComment(values)
                item.updateRequested(values)
            }
        }
    }
}
