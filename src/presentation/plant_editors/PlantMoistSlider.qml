// The soil moisture a plant takes, 1 (dry) to 9 (water), under its own header, between a
// drop outline and a filled drop; the levels of the range colour the track and a dragged
// handle names its level.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.PlantEditors
import Hortana.Search as Search
import Hortana.Core

Search.SearchFormTile {
    id: root
    objectName: "plantMoistSlider"

    property real lower: 1
    property real upper: 9
    signal edited(real lower, real upper)

    readonly property int lowerLevel: AttributeRules.roundHalfAway(slider.first.value)
    readonly property int upperLevel: AttributeRules.roundHalfAway(slider.second.value)

    labelKey: "tMOISTTOLERANCE"
    tooltipKey: "tMOISTURE_TOOLTIP"
    onLowerLevelChanged: Log.debug("ui", "Moist slider - lower: " + lowerLevel + ", upper: " + upperLevel)

    RowLayout {
        width: parent.width
        spacing: 0
        Label {
            Layout.preferredWidth: 35
            horizontalAlignment: Text.AlignHCenter
            font.family: "Material Icons"
            font.pixelSize: 22
            text: "water_drop"
            // The dry end's drop in outline: the filled glyph drawn hollow.
            color: "transparent"
            style: Text.Outline
            styleColor: AttributeRules.moistureColour(8)
        }
        AttributeRangeSlider {
            id: slider
            objectName: "plantMoistRange"
            Layout.fillWidth: true
            from: 1
            to: 9
            stepSize: 1
            lower: root.lower
            upper: root.upper
            selectedHeight: 5
            selectedRadius: 5
            restHeight: 3
            restRadius: 5
            coloursSpanTrack: true
            selectedColours: AttributeRules.moistGradient(root.lowerLevel, root.upperLevel)
            handleColour: function(value) { return AttributeRules.moistureColour(AttributeRules.roundHalfAway(value)) }
            tooltipText: function(value) { return AttributeRules.moistureLabel(Math.trunc(value)) }
            whiteTooltip: true
            onEdited: (a, b) => root.edited(a, b)
        }
        Label {
            Layout.preferredWidth: 35
            horizontalAlignment: Text.AlignHCenter
            font.family: "Material Icons"
            font.pixelSize: 22
            text: "water"
            color: AttributeRules.moistureColour(9)
        }
    }
}
