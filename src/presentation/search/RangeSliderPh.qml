// The soil pH range 3 to 9.5 in half steps; "<3.5" and ">9" stand at the scale's ends.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

RowLayout {
    id: root
    objectName: "rangeSliderPh"

    property real first: 3
    property real second: 9.5
    signal rangeEdited(real first, real second)

    function lowerText(value) { return value < 3.5 ? "<3.5" : value.toFixed(1) }
    function upperText(value) { return value >= 9.5 ? ">9" : value.toFixed(1) }

    width: parent ? parent.width : implicitWidth
    spacing: 0

    Label {
        objectName: "phLower"
        Layout.preferredWidth: 38
        horizontalAlignment: Text.AlignHCenter
        text: root.lowerText(slider.first.value)
    }
    FilterRangeSlider {
        id: slider
        objectName: "phRangeSlider"
        Layout.fillWidth: true
        from: 3
        to: 9.5
        stepSize: 0.5
        firstValue: root.first
        secondValue: root.second
        tooltipText: function(value) { return value.toFixed(1) + " pH" }
        onRangeReleased: (a, b) => root.rangeEdited(a, b)
        trackFill: Component {
            Item {
                Rectangle {
                    anchors.fill: parent
                    radius: 3
                    color: slider.restColour
                }
                Rectangle {
                    x: slider.first.visualPosition * parent.width
                    width: (slider.second.visualPosition - slider.first.visualPosition) * parent.width
                    height: parent.height
                    radius: 3
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: "red" }
                        GradientStop { position: 0.2; color: "orange" }
                        GradientStop { position: 0.4; color: "yellow" }
                        GradientStop { position: 0.6; color: "lightgreen" }
                        GradientStop { position: 0.8; color: "green" }
                        GradientStop { position: 1.0; color: "blue" }
                    }
                }
            }
        }
    }
    Label {
        objectName: "phUpper"
        Layout.preferredWidth: 38
        horizontalAlignment: Text.AlignHCenter
        text: root.upperText(slider.second.value)
    }
}
