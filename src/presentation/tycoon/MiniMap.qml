// The whole terrain small in a corner, with the house and the frame of what the main
// view shows; a tap moves the main view there at its current zoom.
import QtQuick
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Tycoon

Item {
    id: mini
    objectName: "tycoonMiniMap"
    width: 110
    height: 110

    property TycoonSession session
    property TycoonViewTransform view

    Rectangle {
        // Raised above the map.
        x: 2
        y: 3
        width: parent.width
        height: parent.height
        radius: 10
        color: "#55000000"
    }

    MiniMapPainter {
        id: painter
        objectName: "tycoonMiniMapPainter"
        anchors.fill: parent
        session: mini.session
        view: mini.view
        frameColor: Material.primary
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: painter.width
                height: painter.height
                radius: 10
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.color: "white"
        border.width: 2
    }

    TapHandler {
        onTapped: eventPoint => {
            if (mini.view)
                mini.view.centreOnMiniMapPoint(eventPoint.position, mini.width)
        }
    }
}
