// The simple dialog that asks where a garden photo comes from; closing it without a
// choice cancels the photo.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Dialog {
    id: dialog
    objectName: "gardenPhotoSourceDialog"

    // The flow that asks; its sourceRequested() opens this dialog.
    property GardenPhotoNote photoNote: null
    property bool answered: false

    modal: true
    anchors.centerIn: Overlay.overlay
    width: 320
    title: qsTr("tSELECT_PHOTO_SOURCE")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function answer(source) {
        answered = true
        close()
        if (photoNote)
            photoNote.sourceChosen(source)
    }

    onOpened: answered = false
    onClosed: {
        if (!answered && photoNote)
            photoNote.sourceChosen(GardenPhotoNote.Cancelled)
    }

    Connections {
        target: dialog.photoNote
        function onSourceRequested() { dialog.open() }
    }

    contentItem: Column {
        spacing: 0
        ItemDelegate {
            objectName: "photoSourceCamera"
            width: parent.width
            text: "📷  " + qsTr("tCAMERA")
            onClicked: dialog.answer(GardenPhotoNote.Camera)
        }
        ItemDelegate {
            objectName: "photoSourceGallery"
            width: parent.width
            text: "🖼  " + qsTr("tGALLERY")
            onClicked: dialog.answer(GardenPhotoNote.Gallery)
        }
    }
}
