// A photo over the whole window on a blurred, darkened copy of itself, to pan and zoom.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.Core

Popup {
    id: view
    objectName: "fullScreenImageView"

    property string imageUrl

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    padding: 0
    modal: true
    background: Item {}

    readonly property url source: ImageSources.resolve(imageUrl)

    contentItem: Item {
        Image {
            id: backdrop
            anchors.fill: parent
            source: view.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: false
        }
        FastBlur {
            anchors.fill: parent
            source: backdrop
            // About sigma 14.
            radius: 42
            visible: backdrop.status === Image.Ready
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.4)
        }
        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: height
            clip: true
            PinchHandler {
                target: photo
                minimumScale: 0.8
                maximumScale: 2.5
            }
            Image {
                id: photo
                objectName: "fullScreenPhoto"
                width: flick.width
                height: flick.height
                source: view.source
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                WheelHandler {
                    property: "scale"
                    acceptedModifiers: Qt.NoModifier
                    targetScaleMultiplier: 1.1
                }
            }
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: photo.status === Image.Loading
            running: visible
        }
        Label {
            objectName: "fullScreenError"
            anchors.centerIn: parent
            visible: photo.status === Image.Error || view.source.toString() === ""
            font.family: "Material Icons"
            font.pixelSize: 50
            color: "white"
            text: "error"
        }
        RoundButton {
            objectName: "fullScreenClose"
            anchors.top: parent.top
            anchors.topMargin: 40
            anchors.right: parent.right
            anchors.rightMargin: 20
            width: 52
            height: 52
            background: Rectangle {
                radius: width / 2
                color: Qt.rgba(0x42 / 255, 0x42 / 255, 0x42 / 255, 0.4)
            }
            contentItem: Label {
                font.family: "Material Icons"
                font.pixelSize: 30
                color: "white"
                text: "close"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: view.close()
        }
    }
}
