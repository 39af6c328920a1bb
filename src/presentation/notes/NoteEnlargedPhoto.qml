// One note photo over the page on a dark barrier, loaded from a signed address (the photo
// bucket is private), to zoom between half and four times its fitted size and to pan; the
// subtitle on a band along the bottom, a cross to close it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Notes

Popup {
    id: view
    objectName: "noteEnlargedPhoto"

    property NoteDetailPageModel model: null
    property string photoId
    property string subtitle
    // The signed address once it came; empty before.
    property string url
    property bool signFailed: false
    readonly property real minimumZoom: 0.5
    readonly property real maximumZoom: 4
    readonly property alias zoom: picture.scale
    readonly property bool failed: signFailed || picture.status === Image.Error

    parent: Overlay.overlay
    x: 16
    y: 16
    width: parent ? parent.width - 32 : 600
    height: parent ? parent.height - 32 : 400
    padding: 0
    modal: true
    dim: true
    background: Item {}
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.7) }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.InOutQuad } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.InOutQuad } }

    function zoomBy(factor) {
        picture.scale = Math.max(minimumZoom, Math.min(maximumZoom, picture.scale * factor))
    }

    Component.onCompleted: if (model) model.signPhoto(photoId)
    Connections {
        target: view.model
        function onPhotoSigned(id, address) {
            if (id !== view.photoId)
                return
            view.url = address
            view.signFailed = address === ""
        }
    }

    contentItem: Item {
        clip: true

        Image {
            id: picture
            objectName: "noteEnlargedPicture"
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            cache: true
            source: view.url
            visible: !view.failed
        }
        PinchHandler {
            target: picture
            minimumScale: view.minimumZoom
            maximumScale: view.maximumZoom
            minimumRotation: 0
            maximumRotation: 0
        }
        DragHandler {
            target: picture
        }
        WheelHandler {
            objectName: "noteEnlargedWheel"
            onWheel: event => view.zoomBy(event.angleDelta.y > 0 ? 1.25 : 0.8)
        }
        BusyIndicator {
            objectName: "noteEnlargedLoading"
            anchors.centerIn: parent
            visible: !view.failed && (view.url === "" || picture.status === Image.Loading)
            running: visible
            implicitWidth: 40
            implicitHeight: 40
        }
        Rectangle {
            objectName: "noteEnlargedFailed"
            anchors.fill: parent
            visible: view.failed
            color: "#222222"
            Column {
                anchors.centerIn: parent
                spacing: 8
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "broken_image"
                    font.family: "Material Icons"
                    font.pixelSize: 48
                    color: "white"
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Failed to load image"
                    color: "white"
                }
            }
        }
        Rectangle {
            objectName: "noteEnlargedSubtitle"
            visible: view.subtitle !== ""
            anchors.bottom: parent.bottom
            width: parent.width
            height: subtitleText.implicitHeight + 24
            color: Qt.rgba(0, 0, 0, 0.6)
            Label {
                id: subtitleText
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                text: view.subtitle
                color: "white"
                wrapMode: Text.Wrap
            }
        }
        RoundButton {
            objectName: "noteEnlargedClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            text: "close"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 20
            Material.background: Qt.rgba(0, 0, 0, 0.5)
            Material.foreground: "white"
            onClicked: view.close()
        }
    }
}
