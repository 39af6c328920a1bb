// One comment card: the comment's photo or its plant's picture with the author's
// avatar, the author's name and rank, the comment's age and its text.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Home

RowLayout {
    id: card
    objectName: "recentCommentWidget"
    // {content, imageUrl, createdAt, userId, plantId}.
    property var comment: ({})
    property RecentCommentsModel authors: null
    readonly property var author: authors !== null ? (authors.usersRevision, authors.author(comment.userId || ""))
                                                   : ({known: false, pending: false, nickname: qsTr("tUnknownUser"), rankText: ""})
    spacing: 12

    CommentPlant {
        id: plant
        plantId: card.comment.plantId || 0
    }

    Item {
        Layout.preferredWidth: 120
        Layout.preferredHeight: 120
        Layout.alignment: Qt.AlignTop
        RoundedClip {
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: "#e0e0e0" }
            Image {
                objectName: "commentPicture"
                anchors.fill: parent
                visible: (card.comment.imageUrl || "") !== ""
                source: card.comment.imageUrl || ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            PersistentPlantImage {
                anchors.fill: parent
                visible: (card.comment.imageUrl || "") === "" && !plant.loading && plant.plant.plantId !== undefined
                plantId: plant.plant.plantId || 0
                imageUrl: plant.plant.imageUrl || ""
            }
        }
        Label {
            x: 4
            y: 4
            font.family: "Material Icons"
            font.pixelSize: 24
            color: "white"
            text: "comment"
        }
        Item {
            objectName: "commentAuthorAvatar"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 4
            width: 40
            height: 40
            BusyIndicator {
                objectName: "commentAuthorLoading"
                anchors.centerIn: parent
                width: 30
                height: 30
                visible: card.author.pending
                running: visible
            }
            UserAvatar {
                objectName: "commentAuthorPicture"
                anchors.centerIn: parent
                visible: !card.author.pending
                address: card.author.avatarUrl || ""
                size: 40
                hasLevelRing: card.author.hasRank === true
                levelRingColor: card.author.rankColor || "transparent"
                levelRingGlow: card.author.rankGlow === true
                levelRingWidth: 2
            }
            TapHandler {
                onTapped: {
                    if (card.author.known && card.author.id !== "")
                        Destinations.activate({verb: "push", route: "UserProfileRoute", args: {userId: card.author.id}})
                }
            }
        }
        PlantNameLabel {
            visible: plant.plant.plantId !== undefined
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            name: plant.plant.shortName || ""
            evergreen: plant.plant.evergreen === true
            hedge: plant.plant.hedge === true
            minimumSize: 9
        }
        TapHandler { onTapped: plant.openDetails() }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "commentAuthorName"
                Layout.fillWidth: true
                text: card.author.nickname + " - " + card.author.rankText
                font.pixelSize: 11
                opacity: 0.6
                elide: Text.ElideRight
            }
            Label {
                text: card.comment.createdAt ? ViewText.relativeTime(card.comment.createdAt) : ""
                font.pixelSize: 11
                opacity: 0.6
            }
        }
        ExpandableRichText {
            objectName: "commentText"
            Layout.fillWidth: true
            visible: (card.comment.content || "").trim() !== ""
            text: (card.comment.content || "").trim()
            maxChars: 170
            fontSize: 13
        }
    }
}
