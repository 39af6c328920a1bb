// The bar under a plant's comments: one optional photo with its 80 x 80 preview, the
// comment text and the send button. A post the comment state refuses comes back here.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantDetails

ColumnLayout {
    id: bar
    objectName: "inlineAddComment"

    // The community tab's model that posts the comment.
    property var model: null
    // The compressed photo file, "" for none.
    property string photo
    property bool submitting: false
    readonly property alias text: input.text

    function submit() {
        const trimmed = input.text.trim()
        if ((trimmed === "" && photo === "") || submitting || !model)
            return
        const answer = model.postComment(trimmed, photo)
        if (answer === "signedOut") {
            SnackBars.show("Please log in to post a comment.", "plain", 4000)
            return
        }
        if (answer !== "sent")
            return
        submitting = true
        input.text = ""
        photo = ""
        submitting = false
    }

    spacing: 4

    Connections {
        target: bar.model
        // Whatever was typed since stays; an empty bar gets the refused post back.
        function onPostRefused(text, photoPath) {
            if (input.text === "")
                input.text = text
            if (bar.photo === "")
                bar.photo = photoPath
        }
    }

    UserPhotoPicker {
        id: picker
        onPicked: path => bar.photo = path
        onFailed: error => SnackBars.show(qsTr("tFAILED_TO_PROCESS_IMAGE") + error, "error")
    }

    Item {
        objectName: "commentPhotoPreview"
        visible: bar.photo !== ""
        Layout.leftMargin: 12
        Layout.topMargin: 6
        Layout.preferredWidth: 80
        Layout.preferredHeight: 80
        Image {
            anchors.fill: parent
            source: bar.photo !== "" ? picker.fileUrl(bar.photo) : ""
            fillMode: Image.PreserveAspectCrop
            clip: true
            asynchronous: true
        }
        Rectangle {
            objectName: "commentPhotoRemove"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 2
            width: 24
            height: 24
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.54)
            Label {
                anchors.centerIn: parent
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 16
                text: "close"
                color: "white"
            }
            TapHandler { onTapped: bar.photo = "" }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        spacing: 4
        ToolButton {
            objectName: "commentPhotoButton"
            enabled: !bar.submitting && !picker.busy
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            text: "photo_camera"
            onClicked: picker.pick()
        }
        TextField {
            id: input
            objectName: "commentInput"
            Layout.fillWidth: true
            enabled: !bar.submitting
            placeholderText: qsTr("tADD_A_COMMENT_HINT")
            EnterKey.type: Qt.EnterKeySend
            leftPadding: 14
            rightPadding: 14
            background: Rectangle {
                implicitHeight: 40
                radius: 20
                color: "transparent"
                border.width: input.activeFocus ? 2 : 1
                border.color: input.activeFocus ? bar.Material.accent : bar.Material.hintTextColor
            }
            onAccepted: bar.submit()
        }
        ToolButton {
            objectName: "commentSendButton"
            enabled: !bar.submitting
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            text: bar.submitting ? "" : "send"
            onClicked: bar.submit()
            BusyIndicator {
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: bar.submitting
                running: visible
            }
        }
    }
}
