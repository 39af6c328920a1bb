// The frost-hardiness zones a plant takes, 1 to 13, under its own header: the whole zone
// scale's colours on the track, each handle in its zone's colour, the zone numbers below.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantEditors
import Hortana.Search as Search

Search.SearchFormTile {
    id: root
    objectName: "plantFrostSlider"

    property real lower: 1
    property real upper: 13
    signal edited(real lower, real upper)

    labelKey: "tFROSTRESISTANCE"
    tooltipKey: "tFROSTRESISTANCE_TOOLTIP"

    Column {
        width: parent.width
        spacing: 6
        AttributeRangeSlider {
            id: slider
            objectName: "plantFrostRange"
            width: parent.width
            from: 1
            to: 13
            stepSize: 1
            lower: root.lower
            upper: root.upper
            selectedHeight: 16
            selectedRadius: 5
            restHeight: 10
            restRadius: 5
            restColour: Qt.rgba(containerInk.r, containerInk.g, containerInk.b, 0.3)
            selectedColours: AttributeRules.frostGradient()
            handleColour: function(value) { return AttributeRules.frostZoneColour(AttributeRules.roundHalfAway(value)) }
            tooltipText: function(value) { return String(Math.trunc(value)) }
            onEdited: (a, b) => root.edited(a, b)
        }
        Item {
            id: numbers
            width: parent.width
            height: 14
            Repeater {
                model: 13
                delegate: Label {
                    readonly property real span: numbers.width - 8 - width
                    x: 4 + index / 12 * (numbers.width - 8) - index / 12 * width
                    text: String(index + 1)
                    font.pixelSize: 10
                    color: Material.accentColor
                }
            }
        }
    }
}
