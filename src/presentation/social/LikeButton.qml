// A comment's or review's heart with its like count; disabled for one's own
// content and while nobody is signed in.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

AbstractButton {
    id: button
    objectName: "likeButton"
    property var commentId: -1
    property string authorId

    readonly property var figures: { CommentLikes.revision; return CommentLikes.stats(commentId) }
    readonly property bool liked: figures.liked
    readonly property int count: figures.count
    readonly property color tint: !enabled ? Material.hintTextColor
                                 : liked ? "#f44336" : Material.hintTextColor

    enabled: CommentLikes.userId !== "" && CommentLikes.userId !== authorId
    padding: 4
    leftPadding: 8
    rightPadding: 8
    Accessible.role: Accessible.Button
    Accessible.name: liked ? qsTr("tUNLIKE") : qsTr("tLIKE")
    onClicked: CommentLikes.toggle(authorId, commentId)

    background: Rectangle {
        radius: 20
        color: button.down ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
    }
    contentItem: RowLayout {
        spacing: 4
        Label {
            objectName: "likeHeart"
            font.family: "Material Icons"
            font.pixelSize: 18
            color: button.tint
            text: button.liked ? "favorite" : "favorite_border"
        }
        Label {
            objectName: "likeCount"
            visible: button.count > 0
            text: button.count
            font.weight: Font.DemiBold
            font.pixelSize: 12
            color: button.tint
        }
    }
}
