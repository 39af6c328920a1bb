// Makes its child tappable; the label names the tap in the debug log.
import QtQuick
import Hortana.Core

Item {
    id: root
    objectName: "tappable"
    property string label
    default property alias content: holder.data
    signal tapped()

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
    TapHandler {
        // The tap is this item's alone: a tappable item drawn over another reports it once.
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: {
            Log.debug("ui", "Tapped: " + root.label)
            root.tapped()
        }
    }
}
