// One photo from the camera: the live view and a button that takes it.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Hortana.Discover

Dialog {
    id: dialog
    objectName: "cameraCaptureDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(640, parent ? parent.width - 32 : 640)
    height: Math.min(560, parent ? parent.height - 32 : 560)
    title: qsTr("tADMIN_UPLOAD_FROM_CAMERA")

    signal captured(string path)
    signal captureFailed(string error)

    CaptureSession {
        camera: Camera {
            id: camera
            active: dialog.visible
            onErrorOccurred: (error, errorString) => { dialog.captureFailed(errorString); dialog.close() }
        }
        imageCapture: ImageCapture {
            id: capture
            onImageSaved: (requestId, path) => { dialog.captured(path); dialog.close() }
            onErrorOccurred: (requestId, error, message) => { dialog.captureFailed(message); dialog.close() }
        }
        videoOutput: output
    }

    contentItem: VideoOutput {
        id: output
        fillMode: VideoOutput.PreserveAspectFit
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "cameraTakePhoto"
            text: qsTr("tTAKE_PHOTO")
            enabled: capture.readyForCapture
            onClicked: capture.captureToFile(ImagePickerDevices.captureFilePath())
        }
        onRejected: dialog.close()
    }
}
