// Writes a new review of a plant or edits one: three ratings from 1 to 9
// (starting at 5) and a text of at most 2000 characters.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

Dialog {
    id: dialog
    objectName: "addReviewDialog"

    property string plantId
    // The review to edit {id, ratingId, text, imagePath, edibility, medicinal, otherUse}; null for a new one.
    property var review: null
    readonly property bool editMode: review !== null && review !== undefined
    readonly property int maxLength: 2000

    property real edibility: editMode && review.edibility ? review.edibility : 5
    property real medicinal: editMode && review.medicinal ? review.medicinal : 5
    property real otherUse: editMode && review.otherUse ? review.otherUse : 5
    property string existingImage: editMode && review.imagePath ? review.imagePath : ""
    property bool removeExistingPhoto: false
    // The compressed file of a newly picked photo, "" for none.
    property string pickedPhoto
    property bool saving: false
    readonly property bool busy: saving || picker.busy
    readonly property bool showsExisting: existingImage !== "" && !removeExistingPhoto
    property string error

    // The values of AddReviewEvent or UpdateReviewEvent.
    signal submitted(var values)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 480)
    title: editMode ? qsTr("tEDIT_REVIEW") : qsTr("tWRITE_REVIEW")

    // The check of the text, or "" when it passes.
    function check() {
        const hasPhoto = pickedPhoto !== "" || showsExisting
        if (reviewInput.text.length === 0 && !hasPhoto)
            return qsTr("tPLEASE_ENTER_REVIEW_OR_IMAGE")
        if (reviewInput.text.length > maxLength)
            return "Review content cannot exceed 2000 characters"
        return ""
    }
    function save() {
        error = check()
        if (error !== "")
            return
        saving = true
        const rating = v => v > 0 ? v : undefined
        submitted({
            reviewId: editMode ? review.id : undefined,
            ratingId: editMode ? review.ratingId : undefined,
            text: reviewInput.text,
            photo: pickedPhoto !== "" ? pickedPhoto : undefined,
            removeExistingPhoto: removeExistingPhoto,
            plantId: parseInt(plantId, 10),
            edibility: rating(edibility),
            medicinal: rating(medicinal),
            otherUse: rating(otherUse)
        })
        close()
    }

    UserPhotoPicker {
        id: picker
        // A compression that ends after the dialog closed is dropped.
        onPicked: path => { if (dialog.visible) dialog.pickedPhoto = path }
        onFailed: error => { if (dialog.visible) SnackBars.show(qsTr("tFAILED_TO_PROCESS_IMAGE") + error, "error") }
    }

    component RatingSlider: ColumnLayout {
        id: block
        property string label
        property real value
        signal moved(real value)
        Layout.fillWidth: true
        spacing: 0
        RowLayout {
            Label { Layout.fillWidth: true; text: block.label; font.weight: Font.Medium }
            Label { objectName: block.objectName + "Value"; text: Math.trunc(block.value) + "/9"; font.bold: true }
        }
        Slider {
            objectName: block.objectName + "Slider"
            Layout.fillWidth: true
            from: 1
            to: 9
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: block.value
            onMoved: block.moved(value)
        }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 16
            Pane {
                Layout.fillWidth: true
                padding: 16
                Material.elevation: 1
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    Label { text: qsTr("tRATINGS"); font.pixelSize: 16; font.bold: true }
                    RatingSlider {
                        objectName: "ratingEdibility"
                        label: qsTr("tEDIBILITY")
                        value: dialog.edibility
                        onMoved: v => dialog.edibility = v
                    }
                    RatingSlider {
                        objectName: "ratingMedicinal"
                        label: qsTr("tMEDICINAL")
                        value: dialog.medicinal
                        onMoved: v => dialog.medicinal = v
                    }
                    RatingSlider {
                        objectName: "ratingOtherUse"
                        label: qsTr("tOTHER_USE")
                        value: dialog.otherUse
                        onMoved: v => dialog.otherUse = v
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { text: qsTr("tYOUR_REVIEW"); font.pixelSize: 12 }
                TextArea {
                    id: reviewInput
                    objectName: "reviewText"
                    Layout.fillWidth: true
                    Layout.maximumHeight: 4 * 22 + topPadding + bottomPadding
                    wrapMode: TextArea.Wrap
                    enabled: !dialog.busy
                    text: dialog.editMode && dialog.review.text ? dialog.review.text : ""
                    // Input stops at 2000 characters.
                    onTextChanged: if (length > dialog.maxLength) remove(dialog.maxLength, length)
                }
                RowLayout {
                    Label {
                        objectName: "reviewError"
                        Layout.fillWidth: true
                        visible: dialog.error !== ""
                        text: dialog.error
                        color: "#d32f2f"
                        font.pixelSize: 12
                    }
                    Item { Layout.fillWidth: true; visible: dialog.error === "" }
                    Label {
                        objectName: "reviewCounter"
                        text: reviewInput.length + "/" + dialog.maxLength
                        font.pixelSize: 12
                    }
                }
            }
            PhotoThumb {
                objectName: "reviewExistingPhoto"
                visible: dialog.showsExisting
                Layout.preferredHeight: 100
                Layout.preferredWidth: 100
                path: dialog.existingImage !== "" ? "comment-image/" + dialog.existingImage : ""
                onRemoveClicked: dialog.removeExistingPhoto = true
            }
            PhotoThumb {
                objectName: "reviewPickedPhoto"
                visible: dialog.pickedPhoto !== ""
                Layout.preferredHeight: 100
                Layout.preferredWidth: 100
                file: dialog.pickedPhoto !== "" ? picker.fileUrl(dialog.pickedPhoto) : ""
                onRemoveClicked: dialog.pickedPhoto = ""
            }
            PhotoButton {
                objectName: "reviewAddPhoto"
                enabled: !dialog.busy
                text: dialog.pickedPhoto === "" && dialog.existingImage === "" ? qsTr("tADD_PHOTO") : qsTr("tREPLACE_PHOTO")
                onClicked: picker.pick()
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "reviewCancel"
            text: qsTr("tCANCEL")
            flat: true
            enabled: !dialog.busy
            onClicked: dialog.close()
        }
        Button {
            objectName: "reviewSave"
            flat: true
            enabled: !dialog.busy && CommunityActions.userId !== ""
            text: dialog.busy ? "" : dialog.editMode ? qsTr("tSAVE") : qsTr("tPOST")
            onClicked: dialog.save()
            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: dialog.busy
                running: visible
            }
        }
    }
}
