// The large before or after photo of a coach step, 16:9 with round corners: the photo with
// retake and remove in its corner (a broken picture for a file that cannot be shown), or a
// paper-coloured ground, the faded drawing of the step behind it, and the capture button.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Shell

Rectangle {
    id: frame
    property string photoPath
    property string captionKey
    property string backgroundSvg
    property bool busy: false
    readonly property bool hasPhoto: photoPath !== ""
    signal captureWanted()
    signal removeWanted()

    radius: 12
    clip: true
    color: hasPhoto ? "#EEEEEE" : "#FAF6EC"

    Image {
        id: picture
        objectName: "pruningPhotoFrameImage"
        anchors.fill: parent
        visible: frame.hasPhoto
        source: frame.hasPhoto ? "file:" + frame.photoPath : ""
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.max(1, Math.round(width * 2))
        asynchronous: true
    }
    Label {
        objectName: "pruningPhotoFrameBroken"
        anchors.centerIn: parent
        visible: frame.hasPhoto && picture.status === Image.Error
        text: "broken_image"
        font.family: "Material Icons"
        font.pixelSize: 48
        color: "#9E9E9E"
    }
    Row {
        visible: frame.hasPhoto
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 8
        Repeater {
            model: [{name: "pruningPhotoFrameRetake", icon: "refresh"},
                    {name: "pruningPhotoFrameRemove", icon: "delete"}]
            RoundButton {
                objectName: modelData.name
                width: 40
                height: 40
                padding: 0
                enabled: !frame.busy
                contentItem: Label {
                    text: modelData.icon
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Material.background: Qt.rgba(0, 0, 0, 0.55)
                Material.foreground: "white"
                ToolTip.text: modelData.icon === "delete" ? qsTr("tREMOVE") : qsTr("tPRUNE_PHOTO_RETAKE")
                ToolTip.visible: hovered
                onClicked: modelData.icon === "delete" ? frame.removeWanted() : frame.captureWanted()
            }
        }
    }

    Image {
        objectName: "pruningPhotoFrameBackground"
        anchors.fill: parent
        anchors.margins: 8
        visible: !frame.hasPhoto && frame.backgroundSvg !== ""
        source: frame.backgroundSvg
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.max(1, Math.round(width * 2))
        opacity: 0.18
        asynchronous: true
    }
    ColumnLayout {
        visible: !frame.hasPhoto
        anchors.centerIn: parent
        width: frame.width - 24
        spacing: 6
        Label {
            Layout.alignment: Qt.AlignHCenter
            visible: frame.height > 150
            text: "add_a_photo"
            font.family: "Material Icons"
            font.pixelSize: 36
            color: frame.Material.primary
        }
        PruningIconButton {
            objectName: "pruningPhotoFrameCapture"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: frame.width - 24
            iconName: "photo_camera"
            text: qsTr("tPRUNE_PHOTO_CAPTURE_BTN")
            busy: frame.busy
            enabled: !frame.busy
            onClicked: frame.captureWanted()
        }
        Label {
            objectName: "pruningPhotoFrameCaption"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: frame.captionKey ? qsTr(frame.captionKey) : ""
            font.pixelSize: 12
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
