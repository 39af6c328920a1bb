// A catalogue plant's main photo through the plant image cache: fetched once,
// then shown from this device, decoded no larger than it is drawn.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: root

    property int plantId
    // The plant's priority image address (empty when it has none).
    property string imageUrl
    // Every use covers its box.
    property int fit: Image.PreserveAspectCrop
    // What stands in for a plant without a photo (the card kit's plant placeholder);
    // without one, a generic plant picture.
    property Component placeholder: null

    readonly property string status: lookup.status
    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 2
    readonly property size decode: lookup.decodeSize(width, height, pixelRatio)

    implicitWidth: 120
    implicitHeight: 120

    BusyIndicator {
        objectName: "plantImageLoading"
        anchors.centerIn: parent
        visible: root.status === "pending"
        running: visible
    }

    Loader {
        objectName: "plantImageCustomPlaceholder"
        anchors.fill: parent
        active: root.placeholder !== null && root.status === "none"
        sourceComponent: root.placeholder
    }

    // The generic placeholder: a plant picture.
    Rectangle {
        objectName: "plantImagePlaceholder"
        anchors.fill: parent
        visible: root.status === "none" && root.placeholder === null
        color: Qt.rgba(0, 0.4, 0, 0.12)
        Label {
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: Math.max(16, Math.min(root.width, root.height) / 3)
            color: Qt.rgba(0, 0.3, 0, 0.5)
            text: "local_florist"
        }
    }

    Image {
        objectName: "plantImagePicture"
        anchors.fill: parent
        visible: root.status === "ready"
        source: root.status === "ready" ? lookup.file : ""
        fillMode: root.fit
        asynchronous: true
        sourceSize.width: root.decode.width
        sourceSize.height: root.decode.height
    }

    // Made last, so it is completed first: an answer already known (a photo found before, no
    // photo) is in place before the spinner completes and makes its style's indicator, which,
    // made running and stopped at once, would fade out on the render thread for 250 ms.
    PlantImageLookup {
        id: lookup
        plantId: root.plantId
        imageUrl: root.imageUrl
    }
}
