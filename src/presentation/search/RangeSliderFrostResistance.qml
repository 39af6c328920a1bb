// The hardiness zone range 1 to 13 over the zones' colours, with the zone numbers below.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material

Column {
    id: root
    objectName: "rangeSliderFrostResistance"

    property real first: 1
    property real second: 13
    signal rangeEdited(real first, real second)

    width: parent ? parent.width : implicitWidth

    FilterRangeSlider {
        id: slider
        objectName: "frostRangeSlider"
        width: parent.width
        from: 1
        to: 13
        stepSize: 1
        firstValue: root.first
        secondValue: root.second
        handleColour: function(value) { return SearchTables.hardinessZoneColour(Math.round(value)) }
        onRangeReleased: (a, b) => root.rangeEdited(a, b)
        trackFill: Component {
            Item {
                Rectangle {
                    anchors.fill: parent
                    radius: 3
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0 / 12; color: SearchTables.hardinessZoneColours[0] }
                        GradientStop { position: 1 / 12; color: SearchTables.hardinessZoneColours[1] }
                        GradientStop { position: 2 / 12; color: SearchTables.hardinessZoneColours[2] }
                        GradientStop { position: 3 / 12; color: SearchTables.hardinessZoneColours[3] }
                        GradientStop { position: 4 / 12; color: SearchTables.hardinessZoneColours[4] }
                        GradientStop { position: 5 / 12; color: SearchTables.hardinessZoneColours[5] }
                        GradientStop { position: 6 / 12; color: SearchTables.hardinessZoneColours[6] }
                        GradientStop { position: 7 / 12; color: SearchTables.hardinessZoneColours[7] }
                        GradientStop { position: 8 / 12; color: SearchTables.hardinessZoneColours[8] }
                        GradientStop { position: 9 / 12; color: SearchTables.hardinessZoneColours[9] }
                        GradientStop { position: 10 / 12; color: SearchTables.hardinessZoneColours[10] }
                        GradientStop { position: 11 / 12; color: SearchTables.hardinessZoneColours[11] }
                        GradientStop { position: 12 / 12; color: SearchTables.hardinessZoneColours[12] }
                    }
                }
                Rectangle {
                    x: slider.first.visualPosition * parent.width
                    width: (slider.second.visualPosition - slider.first.visualPosition) * parent.width
                    height: parent.height
                    color: Qt.rgba(1, 1, 1, 0.3)
                }
            }
        }
    }
    Item {
        width: parent.width
        height: 16
        Repeater {
            model: 13
            delegate: Label {
                readonly property real at: slider.leftPadding + index / 12 * slider.availableWidth
                x: at - width / 2
                text: String(index + 1)
                font.pointSize: 10
                color: Material.accentColor
            }
        }
    }
}
