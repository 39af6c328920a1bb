// Picking photos: several files from the gallery through the file dialog, or one photo
// from the camera when the system has one. Answers with picked(paths) or failed(source, error).
import QtQuick
import QtQuick.Dialogs
import Hortana.Core
import Hortana.Discover

Item {
    id: picker

    readonly property bool cameraAvailable: ImagePickerDevices.hasCamera
    readonly property alias galleryDialog: gallery

    signal picked(var paths)
    signal failed(string source, string error)

    function pickFromGallery() { gallery.open() }
    function pickFromCamera() {
        if (!picker.cameraAvailable)
            return
        if (!Dialogs.open(cameraDialog, picker, {}))
            picker.failed("camera", "the camera view cannot be made")
    }
    // What the gallery dialog hands over, in its order.
    function galleryChosen(files) {
        const paths = []
        for (let i = 0; i < files.length; ++i)
            paths.push(files[i].toString())
        if (paths.length > 0)
            picker.picked(paths)
    }

    FileDialog {
        id: gallery
        fileMode: FileDialog.OpenFiles
        // Where a person keeps photos, as the garden photo picker opens.
        currentFolder: ImagePickerDevices.picturesFolder
        nameFilters: ["Images (*.jpg *.jpeg *.png *.webp *.heic)"]
        onAccepted: picker.galleryChosen(selectedFiles)
    }

    Component {
        id: cameraDialog
        CameraCaptureDialog {
            onCaptured: path => picker.picked([path])
            onCaptureFailed: error => picker.failed("camera", error)
        }
    }
}
