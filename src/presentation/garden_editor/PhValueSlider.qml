// The soil pH from 3.0 to 12.0 in steps of 0.1, on a bar of the pH colours.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.GardenEditor

ColumnLayout {
    id: control
    objectName: "phValueSlider"

    property real phValue: 6.0
    // A multiple of 0.1 between 3 and 12.
    signal reported(real value)

    spacing: 4

    Label {
        objectName: "phValueTitle"
        Layout.fillWidth: true
        text: qsTr("tPH_VALUE") + ": " + control.phValue.toFixed(1)
        wrapMode: Text.Wrap
    }
    GradientSlider {
        objectName: "phValueSliderControl"
        Layout.fillWidth: true
        from: 3
        to: 12
        stepSize: 0.1
        value: control.phValue
        colours: GardenTables.phColours
        valueText: value.toFixed(1)
        onMoved: control.reported(Math.round(value * 10) / 10)
    }
}
