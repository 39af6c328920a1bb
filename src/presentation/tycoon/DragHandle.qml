// The small grey bar at the top of a sheet; dragging it reports how far it moved.
import QtQuick

Item {
    id: handle
    objectName: "tycoonPickerHandle"
    width: 96
    height: 24
    signal moved(real dy)

    Rectangle {
        anchors.centerIn: parent
        width: 40
        height: 4
        radius: 2
        color: "#9E9E9E"
    }
    DragHandler {
        target: null
        property real last: 0
        onActiveChanged: last = 0
        onTranslationChanged: {
            if (!active)
                return
            handle.moved(translation.y - last)
            last = translation.y
        }
    }
}
