// The page side of a garden photo: the source dialog, the file picker and the answers the
// photo flow waits for. Every question gets its answer, a dismissed pick too, so that the
// flow is free for the next photo; the camera, which this desktop cannot use, says so.
import QtQuick
import QtQuick.Dialogs
import Hortana.Core
import Hortana.Statistics

Item {
    id: flow

    property GardenPhotoNote photoNote: null

    GardenPhotoSourceDialog { photoNote: flow.photoNote }

    FileDialog {
        id: picker
        objectName: "gardenPhotoFilePicker"
        title: qsTr("tCHOOSE_PHOTO_FILE")
        currentFolder: flow.photoNote ? flow.photoNote.picturesFolder() : ""
        nameFilters: [qsTr("tIMAGE_FILES") + " (*.jpg *.jpeg *.png *.webp *.bmp *.heic)"]
        onAccepted: flow.photoNote.imagePicked(selectedFile.toString())
        onRejected: flow.photoNote.imagePicked("")
    }

    Connections {
        target: flow.photoNote
        function onPickRequested(source) {
            if (source === GardenPhotoNote.Camera) {
                SnackBars.show(qsTr("tNO_CAMERA_HERE"), "warning", 6000)
                flow.photoNote.imagePicked("")
                return
            }
            picker.open()
        }
    }
}
