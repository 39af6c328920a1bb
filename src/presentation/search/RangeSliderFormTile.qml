// A numeric range (height, age) under its header: the lower bound, the slider and the
// upper bound, which reads " >" and the maximum minus one at the top of the scale (the
// top stands for "more than that").
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

SearchFormTile {
    id: root

    property real first: min
    property real second: max
    property real min: 0
    property real max: 21
    property real step: 1
    signal rangeEdited(real first, real second)

    function upperText(value) {
        return value === max ? " >" + (Math.round(max) - 1) : String(Math.round(value))
    }

    RowLayout {
        width: parent.width
        spacing: 0
        Label {
            objectName: root.objectName + "Lower"
            Layout.preferredWidth: 26
            horizontalAlignment: Text.AlignHCenter
            text: String(Math.round(slider.first.value))
        }
        FilterRangeSlider {
            id: slider
            objectName: root.objectName + "Slider"
            Layout.fillWidth: true
            from: root.min
            to: root.max
            stepSize: root.step
            firstValue: root.first
            secondValue: root.second
            selectedColour: Material.accentColor
            onRangeReleased: (a, b) => root.rangeEdited(a, b)
        }
        Label {
            objectName: root.objectName + "Upper"
            Layout.preferredWidth: 38
            horizontalAlignment: Text.AlignHCenter
            text: root.upperText(slider.second.value)
        }
    }
}
