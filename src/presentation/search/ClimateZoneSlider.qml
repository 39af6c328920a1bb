// The climate zone range 1 (rough) to 5 (tropic): zones inside the range show their
// colour on the track, the others are left white; each handle takes its zone's colour.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material

Column {
    id: root
    objectName: "climateZoneSlider"

    property real first: 1
    property real second: 5
    signal rangeEdited(real first, real second)

    // Whether zone 1..5 lies inside [lower, upper]: the end zones count from the ends.
    function zoneShown(zone, lower, upper) {
        if (zone === 1)
            return lower <= 1
        if (zone === 5)
            return upper >= 5
        return lower <= zone && zone <= upper
    }

    // The track's colour of zones 1..5 at the handles' values.
    readonly property var trackColours: [1, 2, 3, 4, 5].map(zone =>
        zoneShown(zone, Math.round(slider.first.value), Math.round(slider.second.value))
            ? SearchTables.climateZoneColour(zone) : Qt.rgba(0, 0, 0, 0))
    readonly property color firstHandleColour: SearchTables.climateZoneColour(Math.round(slider.first.value))
    readonly property color secondHandleColour: SearchTables.climateZoneColour(Math.round(slider.second.value))

    width: parent ? parent.width : implicitWidth

    FilterRangeSlider {
        id: slider
        objectName: "climateZoneRangeSlider"
        width: parent.width
        from: 1
        to: 5
        stepSize: 1
        firstValue: root.first
        secondValue: root.second
        showValueTooltip: false
        handleColour: function(value) { return SearchTables.climateZoneColour(Math.round(value)) }
        onRangeReleased: (a, b) => root.rangeEdited(a, b)
        trackFill: Component {
            Item {
                Rectangle {
                    anchors.fill: parent
                    radius: 3
                    color: "white"
                    border.width: 1
                    border.color: "#BDBDBD"
                }
                Rectangle {
                    objectName: "climateTrack"
                    anchors.fill: parent
                    radius: 3
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: root.trackColours[0] }
                        GradientStop { position: 0.25; color: root.trackColours[1] }
                        GradientStop { position: 0.5; color: root.trackColours[2] }
                        GradientStop { position: 0.75; color: root.trackColours[3] }
                        GradientStop { position: 1.0; color: root.trackColours[4] }
                    }
                }
                Rectangle {
                    x: slider.first.visualPosition * parent.width
                    width: (slider.second.visualPosition - slider.first.visualPosition) * parent.width
                    height: parent.height
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
            }
        }
    }
    Item {
        width: parent.width
        height: 18
        Repeater {
            model: ["tROUGH", "tMODERATE", "tWARM", "tSUBTROPIC", "tTROPIC"]
            delegate: Label {
                objectName: "climateZoneName" + index
                readonly property real at: slider.leftPadding + index / 4 * slider.availableWidth
                x: Math.max(0, Math.min(parent.width - width, at - width / 2))
                text: qsTr(modelData)
                font.pixelSize: 11
            }
        }
    }
}
