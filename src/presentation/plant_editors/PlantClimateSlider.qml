// The climate zones a plant takes, from rough (1) to tropic (5), under its own header: the
// zones of the range colour the track, each handle takes its zone's colour, and the range's
// letters stand below.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantEditors
import Hortana.Search as Search
import Hortana.Core

Search.SearchFormTile {
    id: root
    objectName: "plantClimateSlider"

    property real lower: 1
    property real upper: 5
    signal edited(real lower, real upper)

    readonly property int lowerZone: AttributeRules.roundHalfAway(slider.first.value)
    readonly property int upperZone: AttributeRules.roundHalfAway(slider.second.value)
    readonly property string code: AttributeRules.buildClimateString(lowerZone, upperZone)

    labelKey: "tCLIMATEZONE"
    tooltipKey: "tCLIMATEZONE_TOOLTIP"
    onCodeChanged: Log.debug("ui", "Climate slider: " + code)

    Column {
        width: parent.width
        spacing: 6
        Item {
            width: parent.width
            height: 50 + 18
            AttributeRangeSlider {
                id: slider
                objectName: "plantClimateRange"
                width: parent.width
                from: 1
                to: 5
                stepSize: 1
                lower: root.lower
                upper: root.upper
                selectedHeight: 24
                selectedRadius: 6
                restHeight: 16
                restRadius: 6
                restColour: Qt.rgba(containerInk.r, containerInk.g, containerInk.b, 0.25)
                coloursSpanTrack: true
                selectedColours: AttributeRules.climateGradient(root.lowerZone, root.upperZone)
                handleColour: function(value) { return AttributeRules.climateZoneColour(AttributeRules.roundHalfAway(value)) }
                onEdited: (a, b) => {
                    Log.debug("ui", "Climate changed: " + a + " - " + b)
                    root.edited(a, b)
                }
            }
            Repeater {
                model: ["tROUGH", "tMODERATE", "tWARM", "tSUBTROPIC", "tTROPIC"]
                delegate: Label {
                    objectName: "plantClimateZoneLabel" + index
                    readonly property real at: slider.leftPadding + index / 4 * slider.availableWidth
                    x: Math.max(0, Math.min(parent.width - width, at - width / 2))
                    y: 50
                    width: 70
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr(modelData)
                    font.pixelSize: 11
                    elide: Text.ElideRight
                }
            }
        }
        Label {
            objectName: "plantClimateCode"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.code
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
}
