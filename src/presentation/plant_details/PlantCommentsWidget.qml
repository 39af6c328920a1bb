// The community tab of a catalogue plant: the average user ratings, the buttons to write a
// review or give ratings, the plant's comments and reviews merged newest first (pull down
// or F5 to refresh, the end of the list loads the next comments), and the comment bar.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social
import Hortana.PlantDetails

Item {
    id: root
    objectName: "plantCommentsWidget"

    // The catalogue plant's map form.
    property var plant: ({})
    // False while its page is not the one on screen (a pager's neighbour).
    property bool active: true
    readonly property string plantIdText: root.plant && root.plant.id !== undefined ? String(root.plant.id) : ""
    readonly property alias model: community
    readonly property alias list: list
    readonly property bool refreshing: refreshTimer.running

    // Both loads; the spinner hides after 500 ms whatever they do.
    function refreshComments() {
        community.refresh()
        refreshTimer.restart()
    }
    function showAddReviewDialog() {
        Dialogs.open(reviewDialog, root, { plantId: root.plantIdText })
    }
    function openRatingSheet() {
        const own = community.ownRating()
        Dialogs.open(ratingSheet, root, { existingRating: Object.keys(own).length > 0 ? own : null })
    }
    // The plant with its three user-rating fields replaced by the loaded averages.
    function averagedPlant() {
        const copy = Object.assign({}, root.plant)
        copy.edibility_rating_user = community.averages.edibility
        copy.medicine_rating_user = community.averages.medicinal
        copy.otheruse_rating_user = community.averages.otherUse
        return copy
    }

    PlantCommentsModel {
        id: community
        plantId: parseInt(root.plantIdText, 10) || 0
        active: root.active
        onNotice: (text, tone) => SnackBars.show(text, tone)
    }
    Timer { id: refreshTimer; interval: 500 }
    Shortcut {
        sequence: "F5"
        enabled: root.visible
        onActivated: root.refreshComments()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Label {
            objectName: "communityHeading"
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("tCOMMUNITY_IS_THINKING_THIS")
            font.pixelSize: 18
            font.bold: true
        }

        ColumnLayout {
            objectName: "averageRatings"
            Layout.fillWidth: true
            spacing: 4
            Label {
                visible: community.ratingState === "loaded"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("tAVERAGE_RATINGS")
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            BusyIndicator {
                objectName: "averageRatingsLoading"
                visible: community.ratingState === "loading"
                running: visible
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
            }
            UserRatingsRow {
                objectName: "averageRatingsRow"
                visible: community.ratingState !== "loading"
                Layout.fillWidth: true
                plant: community.ratingState === "loaded" ? root.averagedPlant() : root.plant
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: buttons.implicitHeight
            contentWidth: Math.max(width, buttons.implicitWidth)
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: buttons
                x: Math.max(0, (parent.width - implicitWidth) / 2)
                spacing: 12
                Button {
                    objectName: "writeReviewButton"
                    flat: true
                    text: qsTr("tWRITE_REVIEW")
                    font.capitalization: Font.MixedCase
                    onClicked: root.showAddReviewDialog()
                }
                Button {
                    objectName: "giveRatingsButton"
                    flat: true
                    text: qsTr("tGIVE_RATINGS")
                    font.capitalization: Font.MixedCase
                    onClicked: root.openRatingSheet()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "communityList"
                anchors.fill: parent
                clip: true
                model: community.rowModel
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}
                readonly property real endY: Math.max(originY, originY + contentHeight - height)

                // Lands exactly on the end (not a few pixels before it): the next comments.
                onContentYChanged: {
                    if (count > 0 && contentHeight > height && Math.abs(contentY - endY) < 0.5)
                        community.reachedEnd()
                }
                onDragEnded: {
                    if (contentY < originY - 64)
                        root.refreshComments()
                }

                delegate: Item {
                    id: row
                    required property string kind
                    required property var value
                    width: ListView.view.width
                    height: loader.item ? loader.item.implicitHeight : 40
                    Loader {
                        id: loader
                        width: parent.width
                        sourceComponent: row.kind === "review" ? reviewRow : commentRow
                    }
                    Component {
                        id: commentRow
                        CommentItem {
                            width: row.width
                            comment: row.value
                            authorProfile: { community.authorsRevision; return community.author(row.value.authorId) }
                        }
                    }
                    Component {
                        id: reviewRow
                        ReviewItem {
                            width: row.width
                            review: row.value
                            authorProfile: { community.authorsRevision; return community.author(row.value.authorId) }
                        }
                    }
                }
                footer: Item {
                    width: ListView.view ? ListView.view.width : 0
                    height: community.hasMore && community.rows.length > 0 ? 48 : 0
                    BusyIndicator {
                        objectName: "communityPageSpinner"
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        visible: parent.height > 0
                        running: visible
                    }
                }
            }

            BusyIndicator {
                objectName: "communityRefreshSpinner"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                width: 32
                height: 32
                visible: root.refreshing
                running: visible
            }
            BusyIndicator {
                objectName: "communityLoading"
                anchors.centerIn: parent
                visible: community.listState === "loading"
                running: visible
            }
            Column {
                objectName: "communityEmpty"
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 8
                visible: community.listState === "loaded" && community.rows.length === 0
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 48
                    text: "comment"
                    opacity: 0.6
                }
                Label {
                    objectName: "communityEmptyText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("tNO_COMMENTY_REVIEWS_YET")
                    opacity: 0.8
                }
            }
            Label {
                objectName: "communityError"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: community.listState === "error"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: "Error: " + community.errorMessage
                color: "#B00020"
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: root.Material.dividerColor
        }
        InlineAddComment {
            objectName: "inlineAddComment"
            Layout.fillWidth: true
            Layout.bottomMargin: 6
            model: community
        }
    }

    Component {
        id: reviewDialog
        AddReviewDialog {
            onSubmitted: values => community.submitReview(values)
        }
    }
    Component {
        id: ratingSheet
        Drawer {
            id: sheet
            objectName: "ratingSheet"
            property var existingRating: null
            edge: Qt.BottomEdge
            width: parent ? parent.width : 400
            height: Math.min(editor.implicitHeight + 12 + 24, parent ? parent.height : 600)
            background: Rectangle {
                color: sheet.Material.dialogColor
                radius: 20
                // Only the top corners are round.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 20
                    color: parent.color
                }
            }
            PlantRatingsSlidersExpandable {
                id: editor
                x: 16
                y: 12
                width: sheet.width - 32
                plantId: root.plantIdText
                existingRating: sheet.existingRating
                model: community
                onDone: sheet.close()
            }
        }
    }
}
