// One note photo by its id: the device copy when there is one, else the cloud
// copy through a signed address (fetched to the device meanwhile), else the
// broken-image placeholder; always covering its box, clipped to its corners.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core

Item {
    id: root

    property string photoId
    // Every use covers its box; kept for callers that pass the fit.
    property int fit: Image.PreserveAspectCrop
    property real topLeftRadius: 0
    property real topRightRadius: 0
    property real bottomRightRadius: 0
    property real bottomLeftRadius: 0

    readonly property string kind: resolution.kind
    // "loading", "broken" or "image": what the box shows now.
    readonly property string shown: kind === "pending" ? "loading"
                                  : kind === "placeholder" ? "broken"
                                  : picture.status === Image.Error ? "broken"
                                  : picture.status === Image.Ready ? "image" : "loading"
    readonly property color placeholderColor: Material.background

    implicitWidth: 120
    implicitHeight: 120

    NotePhotoSource {
        id: resolution
        photoId: root.photoId
    }

    Item {
        id: content
        anchors.fill: parent
        layer.enabled: root.topLeftRadius > 0 || root.topRightRadius > 0 || root.bottomRightRadius > 0
                       || root.bottomLeftRadius > 0
        layer.effect: OpacityMask {
            maskSource: CornerMask {
                width: content.width
                height: content.height
                topLeft: root.topLeftRadius
                topRight: root.topRightRadius
                bottomRight: root.bottomRightRadius
                bottomLeft: root.bottomLeftRadius
            }
        }

        Image {
            id: picture
            objectName: "notePhotoPicture"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            // A remote picture goes through the engine's network cache.
            cache: true
            source: resolution.kind === "local" || resolution.kind === "remote" ? resolution.source : ""
            visible: status === Image.Ready
        }

        Rectangle {
            objectName: "notePhotoLoading"
            anchors.fill: parent
            visible: root.shown === "loading"
            color: root.placeholderColor
            BusyIndicator {
                anchors.centerIn: parent
                width: 24
                height: 24
                running: parent.visible
            }
        }

        Rectangle {
            objectName: "notePhotoBroken"
            anchors.fill: parent
            visible: root.shown === "broken"
            color: root.placeholderColor
            Label {
                anchors.centerIn: parent
                font.family: "Material Icons"
                font.pixelSize: 32
                color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.4)
                text: "broken_image"
            }
        }
    }
}
