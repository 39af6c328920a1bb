// A slider whose own track is hidden, lying on a gradient bar, with a round thumb, a halo
// while it is held or hovered, and its value text above the thumb while it is held.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.GardenEditor

Slider {
    id: slider

    property var colours: []
    property real barHeight: 32
    property real barInset: 0
    property color thumbColour: "white"
    property real thumbRadius: 10
    property real haloRadius: thumbRadius + 6
    property color haloColour: Qt.rgba(1, 1, 1, 0.3)
    property string valueText

    snapMode: Slider.SnapAlways
    implicitHeight: Math.max(barHeight, haloRadius * 2) + topPadding + bottomPadding

    background: GradientBar {
        objectName: slider.objectName + "Bar"
        x: slider.leftPadding + slider.barInset
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth - 2 * slider.barInset
        height: slider.barHeight
        colours: slider.colours
    }

    handle: Item {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.haloRadius * 2
        height: width

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: slider.haloColour
            visible: slider.pressed || slider.hovered || slider.visualFocus
        }
        Rectangle {
            anchors.centerIn: parent
            width: slider.thumbRadius * 2
            height: width
            radius: width / 2
            color: slider.thumbColour
            border.color: Qt.rgba(0, 0, 0, 0.25)
            border.width: 1
        }
        ToolTip {
            objectName: slider.objectName + "ValueLabel"
            visible: slider.pressed
            text: slider.valueText
            y: -height - 4
        }
    }
}
