// The soil pH a plant takes, 3 to 11 in half steps, under its own header, with the range's
// ends written left and right of the slider.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.PlantEditors
import Hortana.Search as Search

Search.SearchFormTile {
    id: root
    objectName: "plantPhSlider"

    property real lower: 3
    property real upper: 11
    signal edited(real lower, real upper)

    labelKey: "tPH_RANGE"
    tooltipKey: "tPH_RANGE_TOOLTIP"

    RowLayout {
        width: parent.width
        spacing: 0
        Label {
            objectName: "plantPhLower"
            Layout.preferredWidth: 42
            horizontalAlignment: Text.AlignHCenter
            text: AttributeRules.formatPh(slider.first.value)
        }
        AttributeRangeSlider {
            id: slider
            objectName: "plantPhRange"
            Layout.fillWidth: true
            from: 3
            to: 11
            stepSize: 0.5
            lower: root.lower
            upper: root.upper
            selectedHeight: 6
            selectedRadius: 3
            restHeight: 3
            restRadius: 6
            restColour: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.2)
            selectedColours: ["#F44336", "#FF9800", "#FFEB3B", "#8BC34A", "#4CAF50", "#2196F3"]
            handleColour: function(value) { return slider.Material.accentColor }
            tooltipText: function(value) { return Number(value).toFixed(1) + " pH" }
            onEdited: (a, b) => root.edited(a, b)
        }
        Label {
            objectName: "plantPhUpper"
            Layout.preferredWidth: 42
            horizontalAlignment: Text.AlignHCenter
            text: AttributeRules.formatPh(slider.second.value)
        }
    }
}
