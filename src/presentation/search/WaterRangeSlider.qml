// The soil moisture range 1 (dry) to 9 (water): between the handles the moisture colours
// of the levels inside the range; the tooltip names the level.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

RowLayout {
    id: root
    objectName: "waterRangeSlider"

    property real first: 1
    property real second: 9
    signal rangeEdited(real first, real second)

    // The colour of levels 1..9 at the handles' values; outside the range transparent.
    readonly property var trackColours: [1, 2, 3, 4, 5, 6, 7, 8, 9].map(level =>
        level >= Math.round(slider.first.value) && level <= Math.round(slider.second.value)
            ? SearchTables.moistureColour(level) : Qt.rgba(0, 0, 0, 0))

    width: parent ? parent.width : implicitWidth
    spacing: 0

    SafeAssetImage {
        Layout.preferredWidth: 35
        Layout.preferredHeight: 30
        fit: Image.PreserveAspectFit
        path: "assets/images/water1.png"
    }
    FilterRangeSlider {
        id: slider
        objectName: "waterRangeSliderControl"
        Layout.fillWidth: true
        from: 1
        to: 9
        stepSize: 1
        firstValue: root.first
        secondValue: root.second
        handleColour: function(value) { return SearchTables.moistureColour(Math.round(value)) }
        tooltipText: function(value) { return SearchTables.moistureLabel(Math.round(value)) }
        onRangeReleased: (a, b) => root.rangeEdited(a, b)
        trackFill: Component {
            Item {
                Rectangle {
                    anchors.fill: parent
                    radius: 3
                    color: slider.restColour
                }
                Rectangle {
                    objectName: "waterTrack"
                    anchors.fill: parent
                    radius: 3
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0 / 8; color: root.trackColours[0] }
                        GradientStop { position: 1 / 8; color: root.trackColours[1] }
                        GradientStop { position: 2 / 8; color: root.trackColours[2] }
                        GradientStop { position: 3 / 8; color: root.trackColours[3] }
                        GradientStop { position: 4 / 8; color: root.trackColours[4] }
                        GradientStop { position: 5 / 8; color: root.trackColours[5] }
                        GradientStop { position: 6 / 8; color: root.trackColours[6] }
                        GradientStop { position: 7 / 8; color: root.trackColours[7] }
                        GradientStop { position: 8 / 8; color: root.trackColours[8] }
                    }
                }
            }
        }
    }
    SafeAssetImage {
        Layout.preferredWidth: 35
        Layout.preferredHeight: 30
        fit: Image.PreserveAspectFit
        path: "assets/images/water9.png"
    }
}
