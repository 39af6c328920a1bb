// A rating range under its header: the lower bound, the slider, the upper bound (" >"
// and the maximum at the top of the scale) and a picture. Reports the new range once per
// finished drag; the host stores it in the rating it serves.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

SearchFormTile {
    id: root

    property real first: min
    property real second: max
    property real min: 0
    property real max: 9
    property string imagePath
    property color colour: Material.accentColor
    signal rangeEdited(real first, real second)

    tooltipKey: labelKey + "_TOOLTIP"

    function upperText(value) {
        const shown = Math.round(value)
        return shown === Math.round(max) ? " >" + Math.floor(max) : String(shown)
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
            stepSize: 1
            firstValue: root.first
            secondValue: root.second
            selectedColour: root.colour
            handleColour: function(value) { return root.colour }
            onRangeReleased: (a, b) => root.rangeEdited(a, b)
        }
        Label {
            objectName: root.objectName + "Upper"
            Layout.preferredWidth: 38
            horizontalAlignment: Text.AlignHCenter
            text: root.upperText(slider.second.value)
        }
        Item {
            Layout.preferredWidth: 35
            Layout.preferredHeight: 30
            SafeAssetImage { anchors.fill: parent; fit: Image.PreserveAspectFit; path: root.imagePath }
        }
    }
}
