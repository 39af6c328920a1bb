// Any content with a snapshot button at its top right: the content alone is in the
// picture, which is stored without centre, zoom, extent or map layers.
import QtQuick
import Hortana.Snapshots

Item {
    id: frame
    objectName: "pdfSnapshottable"

    property var gardenId
    // "map", "calendar", "dashboard" or "other".
    property string source: "other"
    property string heroTag
    default property alias content: boundary.data
    readonly property alias controller: controller
    readonly property alias button: button

    implicitHeight: boundary.childrenRect.height
    implicitWidth: boundary.childrenRect.width

    MapSnapshotController {
        id: controller
        boundary: boundary
    }

    Item {
        id: boundary
        objectName: "pdfSnapshotBoundary"
        width: frame.width
        height: childrenRect.height
    }
    PdfSnapshotButton {
        id: button
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        controller: controller
        gardenId: frame.gardenId
        source: frame.source
        heroTag: frame.heroTag
    }
}
