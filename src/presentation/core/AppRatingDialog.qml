// The app rating: one to five stars and an optional comment, stored as one
// row of the app's feedback; low ratings get a thank-you note.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: dialog
    objectName: "appRatingDialog"
    property int stars: 0
    property bool submitting: false

    modal: true
    anchors.centerIn: parent
    title: qsTr("tRATING_TITLE")
    closePolicy: submitting ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function submit() {
        if (stars === 0 || submitting)
            return
        submitting = true
        SnackBars.sendAppFeedback(stars, comment.text)
    }

    ColumnLayout {
        spacing: 12
        Label {
            text: qsTr("tRATING_QUESTION")
            wrapMode: Text.Wrap
            Layout.maximumWidth: 360
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Repeater {
                model: 5
                ToolButton {
                    objectName: "ratingStar" + (index + 1)
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 36
                    text: index < dialog.stars ? "star" : "star_border"
                    palette.buttonText: "#ffc107"
                    onClicked: dialog.stars = index + 1
                }
            }
        }
        TextArea {
            id: comment
            objectName: "ratingComment"
            Layout.fillWidth: true
            Layout.maximumHeight: 3 * font.pixelSize * 1.6 + topPadding + bottomPadding
            placeholderText: qsTr("tRATING_COMMENT_HINT")
            wrapMode: TextArea.Wrap
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "ratingCancel"
            text: qsTr("tCANCEL")
            flat: true
            enabled: !dialog.submitting
            onClicked: dialog.close()
        }
        Button {
            objectName: "ratingSubmit"
            flat: true
            enabled: dialog.stars > 0 && !dialog.submitting
            text: dialog.submitting ? "" : qsTr("tRATING_SUBMIT")
            onClicked: dialog.submit()
            BusyIndicator {
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: dialog.submitting
                running: visible
            }
        }
    }

    // A failed store is treated like a success: the dialog closes all the same.
    Connections {
        target: SnackBars
        enabled: dialog.submitting
        function onFeedbackStored() {
            const low = dialog.stars < 4
            dialog.close()
            if (low)
                SnackBars.show(qsTr("tRATING_THANKS_FEEDBACK"))
        }
    }
}
