// The hardiness zone 1 to 13 with its frost range, on a bar of the zone colours.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenEditor

ColumnLayout {
    id: control
    objectName: "hardinessGardenSlider"

    property int zone: 6
    // A whole number between 1 and 13, as a real.
    signal reported(real value)

    readonly property var range: GardenTables.zoneRange(zone)

    spacing: 4

    Label {
        Layout.fillWidth: true
        text: qsTr("tHARDINESS_ZONE")
        font.bold: true
        wrapMode: Text.Wrap
    }
    Label {
        objectName: "hardinessZoneText"
        Layout.fillWidth: true
        text: I18n.format(qsTr("tHARDINESS_ZONE_WITH_CELSIUS"),
                          {zone: String(control.zone), minC: String(control.range.minC), maxC: String(control.range.maxC)})
        wrapMode: Text.Wrap
    }
    GradientSlider {
        id: slider
        objectName: "hardinessSliderControl"
        Layout.fillWidth: true
        from: 1
        to: 13
        stepSize: 1
        value: control.zone
        barHeight: 8
        barInset: 24
        thumbRadius: 12
        haloRadius: 18
        readonly property color zoneColour: GardenTables.zoneColour(Math.round(value))
        thumbColour: zoneColour
        haloColour: Qt.rgba(zoneColour.r, zoneColour.g, zoneColour.b, 0.3)
        colours: GardenTables.zoneColours
        valueText: GardenTables.zoneLabel(Math.round(value))
        onMoved: control.reported(Math.round(value))
    }
    Label {
        objectName: "hardinessZoneHint"
        Layout.fillWidth: true
        text: I18n.format(qsTr("tHARDINESS_ZONE_HINT"), {maxC: String(control.range.maxC)})
        font.pixelSize: 12
        font.italic: true
        color: "grey"
        wrapMode: Text.Wrap
    }
}
