// Clips its children to rounded corners.
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.Core

Item {
    id: root
    property real topLeft: 16
    property real topRight: 16
    property real bottomRight: 16
    property real bottomLeft: 16
    default property alias content: inner.data

    Item {
        id: inner
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: CornerMask {
                width: inner.width
                height: inner.height
                topLeft: root.topLeft
                topRight: root.topRight
                bottomRight: root.bottomRight
                bottomLeft: root.bottomLeft
            }
        }
    }
}
