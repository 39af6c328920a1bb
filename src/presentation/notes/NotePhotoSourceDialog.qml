// Asks where a note photo comes from, the camera or the gallery; closing it picks nothing.
import QtQuick
import QtQuick.Controls

Dialog {
    id: dialog
    objectName: "notePhotoSourceDialog"

    // "camera" or "gallery".
    signal chosen(string source)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: 320
    title: qsTr("tSELECT_PHOTO_SOURCE")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    contentItem: Column {
        ItemDelegate {
            objectName: "notePhotoSourceCamera"
            width: parent.width
            text: qsTr("tCAMERA")
            onClicked: { dialog.close(); dialog.chosen("camera") }
        }
        ItemDelegate {
            objectName: "notePhotoSourceGallery"
            width: parent.width
            text: qsTr("tGALLERY")
            onClicked: { dialog.close(); dialog.chosen("gallery") }
        }
    }
}
