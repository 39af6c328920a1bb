// One plant review in a list: author, age, the three ratings as star rows,
// text, photo and like button, and the menu of its actions.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

Item {
    id: item
    objectName: "reviewItem"

    // {id, ratingId, plantId, text, authorId, createdAt, imagePath, edibility, medicinal, otherUse}
    property var review: ({})
    property bool isAdmin: false
    // The author's cached profile {nickname, avatarUrl}; null while it loads.
    property var authorProfile: null

    // The values of UpdateReviewEvent from the edit dialog, after they went to the review bloc.
    signal updateRequested(var values)
    signal deleteRequested(var reviewId, var ratingId)
    signal profileWanted(string authorId)

    readonly property bool waitingForProfile: !!review.authorId && authorProfile === null
    readonly property string displayName: authorProfile && authorProfile.nickname ? authorProfile.nickname : qsTr("tUNKNOWN_USER")
    readonly property bool hasRatings: !!review.edibility || !!review.medicinal || !!review.otherUse

    implicitWidth: 400
    implicitHeight: waitingForProfile ? 40 : card.implicitHeight + 16
    Component.onCompleted: if (waitingForProfile) profileWanted(review.authorId)

    // A row of nine stars, absent for a missing or zero rating.
    component RatingRow: RowLayout {
        id: row
        property string label
        property real rating: 0
        visible: rating > 0
        spacing: 0
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        // A longer label wraps inside its box instead of running into the stars.
        Label {
            Layout.preferredWidth: 80
            Layout.maximumWidth: 80
            wrapMode: Text.Wrap
            text: row.label
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        Repeater {
            model: 9
            Label {
                font.family: "Material Icons"
                font.pixelSize: 12
                color: "#ffc107"
                text: index < row.rating ? "star" : "star_border"
            }
        }
        Label {
            objectName: row.objectName + "Value"
            Layout.leftMargin: 8
            text: Math.trunc(row.rating) + "/9"
            font.pixelSize: 12
            font.bold: true
        }
    }

    BusyIndicator {
        visible: item.waitingForProfile
        running: visible
        anchors.centerIn: parent
        width: 24
        height: 24
    }

    Pane {
        id: card
        visible: !item.waitingForProfile
        x: 16
        y: 8
        width: item.width - 32
        padding: 12
        Material.elevation: 2
        background: Rectangle {
            radius: 12
            color: card.Material.backgroundColor
            border.width: 1
            border.color: Qt.rgba(card.Material.primary.r, card.Material.primary.g, card.Material.primary.b, 0.3)
        }
        ColumnLayout {
            width: parent.width
            spacing: 12
            RowLayout {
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
                            Layout.fillWidth: true
                            text: item.displayName
                            elide: Text.ElideRight
                            color: item.Material.hintTextColor
                            font.pixelSize: 12
                        }
                        Label {
                            text: qsTr("tREVIEW")
                            color: "white"
                            font.bold: true
                            font.pixelSize: 11
                            leftPadding: 8
                            rightPadding: 8
                            topPadding: 4
                            bottomPadding: 4
                            background: Rectangle { radius: 12; color: item.Material.primary }
                        }
                    }
                    Label {
                        text: item.review.createdAt ? ViewText.relativeTime(item.review.createdAt) : ""
                        color: item.Material.hintTextColor
                        font.pixelSize: 12
                    }
                }
                ToolButton {
                    objectName: "reviewMenuButton"
                    Layout.alignment: Qt.AlignTop
                    font.family: "Material Icons"
                    // Buttons of this style write in capitals, which no icon ligature matches.
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 20
                    text: "more_vert"
                    onClicked: sheet.open()
                }
            }
            Rectangle {
                objectName: "reviewRatings"
                visible: item.hasRatings
                Layout.fillWidth: true
                implicitHeight: ratings.implicitHeight + 24
                radius: 8
                color: Qt.rgba(0.5, 0.5, 0.5, 0.12)
                ColumnLayout {
                    id: ratings
                    x: 12
                    y: 12
                    spacing: 2
                    Label { text: qsTr("tRATINGS"); font.bold: true }
                    RatingRow { objectName: "reviewEdibility"; label: qsTr("tEDIBILITY"); rating: item.review.edibility || 0 }
                    RatingRow { objectName: "reviewMedicinal"; label: qsTr("tMEDICINAL"); rating: item.review.medicinal || 0 }
                    RatingRow { objectName: "reviewOtherUse"; label: qsTr("tOTHER_USE"); rating: item.review.otherUse || 0 }
                }
            }
            Label {
                visible: (item.review.text || "").trim() !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: (item.review.text || "").trim()
                font.pixelSize: 14
            }
            SafeAssetImage {
                visible: !!item.review.imagePath
                Layout.fillWidth: true
                Layout.preferredHeight: 150
                path: item.review.imagePath ? "comment-image/" + item.review.imagePath : ""
            }
            LikeButton {
                commentId: item.review.id !== undefined ? item.review.id : -1
                authorId: item.review.authorId || ""
            }
        }
    }

    ContentActionSheet {
        id: sheet
        parent: item.Window.window ? Dialogs.host(item) : item
        contentType: "review"
        contentId: item.review.id !== undefined ? String(item.review.id) : ""
        authorId: item.review.authorId || ""
        nickname: item.displayName
        isAdmin: item.isAdmin
        deleteTitle: qsTr("tDELETE_REVIEW")
        deleteMessage: qsTr("tDELETE_REVIEW_CONFIRMATION")
        onEditRequested: {
            Dialogs.open(editDialog, item, {
                plantId: item.review.plantId !== undefined && item.review.plantId !== null ? String(item.review.plantId) : "",
                review: item.review
            })
        }
        onDeleteConfirmed: {
            ContentEdits.deleteReview(item.review.id, item.review.ratingId)
            item.deleteRequested(item.review.id, item.review.ratingId)
        }
    }

    Component {
        id: editDialog
        AddReviewDialog {
            onSubmitted: values => {
                ContentEdits.submitReview(values)
                item.updateRequested(values)
            }
        }
    }
}
