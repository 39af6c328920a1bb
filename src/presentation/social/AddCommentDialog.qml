// Edits a comment: its text and its photo (keep, remove or replace it).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

Dialog {
    id: dialog
    objectName: "addCommentDialog"

    property string plantId
    // The comment being edited {id, text, imagePath}.
    property var comment: ({})

    property string currentText: comment && comment.text ? comment.text : ""
    property bool busy: false
    // The compressed file of a newly picked photo, "" for none.
    property string pickedPhoto
    property string existingImage: comment && comment.imagePath ? comment.imagePath : ""
    property bool removeExistingPhoto: false
    property string error

    // The values of UpdateComment: {commentId, text, photo, removeExistingPhoto}.
    signal submitted(var values)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 480)
    title: qsTr("tEDIT_REVIEW")

    readonly property bool showsExisting: existingImage !== "" && !removeExistingPhoto

    function check() {
        // A photo marked for removal is no photo any more.
        if (currentText.length === 0 && pickedPhoto === "" && !showsExisting)
            return qsTr("tPLEASE_ENTER_COMMENT_OR_IMAGE")
        return ""
    }
    function save() {
        error = check()
        if (error !== "")
            return
        busy = true
        submitted({
            commentId: comment.id,
            text: currentText,
            photo: pickedPhoto !== "" ? pickedPhoto : undefined,
            removeExistingPhoto: removeExistingPhoto
        })
        close()
    }

    UserPhotoPicker {
        id: picker
        objectName: "commentPhotoPicker"
        // A pick that ends after the dialog closed is dropped.
        onPicked: path => { if (dialog.visible) dialog.pickedPhoto = path }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 0
            TextArea {
                id: input
                objectName: "commentEditText"
                Layout.fillWidth: true
                Layout.maximumHeight: 5 * 22 + topPadding + bottomPadding
                placeholderText: qsTr("tYOUR_REVIEW")
                wrapMode: TextArea.Wrap
                enabled: !dialog.busy
                text: dialog.comment && dialog.comment.text ? dialog.comment.text : ""
                onTextChanged: dialog.currentText = text
            }
            Label {
                objectName: "commentEditError"
                Layout.fillWidth: true
                visible: dialog.error !== ""
                text: dialog.error
                color: "#d32f2f"
                font.pixelSize: 12
            }
            Item { Layout.preferredHeight: 16 }
            PhotoThumb {
                objectName: "commentExistingPhoto"
                visible: dialog.showsExisting
                Layout.preferredHeight: 100
                Layout.preferredWidth: 100
                path: dialog.existingImage !== "" ? "comment-image/" + dialog.existingImage : ""
                onRemoveClicked: dialog.removeExistingPhoto = true
            }
            PhotoThumb {
                objectName: "commentPickedPhoto"
                visible: dialog.pickedPhoto !== ""
                Layout.preferredHeight: 100
                Layout.preferredWidth: 100
                Layout.topMargin: dialog.showsExisting ? 8 : 0
                file: dialog.pickedPhoto !== "" ? picker.fileUrl(dialog.pickedPhoto) : ""
                onRemoveClicked: dialog.pickedPhoto = ""
            }
            Item { Layout.preferredHeight: 16 }
            PhotoButton {
                objectName: "commentAddPhoto"
                enabled: !dialog.busy
                text: dialog.pickedPhoto === "" && dialog.existingImage === "" ? qsTr("tADD_PHOTO") : qsTr("tREPLACE_PHOTO")
                onClicked: picker.pick()
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "commentEditCancel"
            text: qsTr("tCANCEL")
            flat: true
            enabled: !dialog.busy
            onClicked: dialog.close()
        }
        Button {
            objectName: "commentEditSave"
            flat: true
            enabled: !dialog.busy && CommunityActions.userId !== ""
            text: dialog.busy ? "" : qsTr("tSAVE")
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
