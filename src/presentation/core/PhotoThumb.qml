// A 100-pixel photo of a comment or review dialog with the red button that
// takes it away again.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: thumb
    // A stored object ("comment-image/...") or a local file (set `file`).
    property string path
    property url file
    signal removeClicked()

    implicitWidth: 100
    implicitHeight: 100

    SafeAssetImage {
        anchors.fill: parent
        visible: thumb.path !== ""
        path: thumb.path
    }
    Image {
        objectName: thumb.objectName + "File"
        anchors.fill: parent
        visible: thumb.path === ""
        source: thumb.file
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: 200
        sourceSize.height: 200
    }
    RoundButton {
        objectName: thumb.objectName + "Remove"
        anchors.right: parent.right
        anchors.top: parent.top
        width: 24
        height: 24
        padding: 0
        topInset: 0
        bottomInset: 0
        leftInset: 0
        rightInset: 0
        background: Rectangle { radius: 12; color: "#d32f2f" }
        contentItem: Text {
            text: "close"
            font.family: "Material Icons"
            font.pixelSize: 16
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: thumb.removeClicked()
    }
}
