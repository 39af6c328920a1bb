// The soil fertility level 1 to 6 on a green, yellow and red bar, between the pictures of
// the poorest and the richest soil.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenEditor

ColumnLayout {
    id: control
    objectName: "soilFertilitySlider"

    property int level: 4
    signal reported(int level)

    spacing: 4

    Label {
        objectName: "soilFertilityTitle"
        Layout.fillWidth: true
        text: qsTr("tSOIL_FERTILITY") + ": " + qsTr("tSOIL_FERTILE_" + control.level)
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        SafeAssetImage {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            path: "assets/images/soilpoints1.png"
            fit: Image.PreserveAspectFit
        }
        GradientSlider {
            objectName: "soilFertilitySliderControl"
            Layout.fillWidth: true
            from: 1
            to: 6
            stepSize: 1
            value: control.level
            colours: ["#4caf50", "#ffeb3b", "#f44336"]
            valueText: String(Math.round(value))
            onMoved: control.reported(Math.round(value))
        }
        SafeAssetImage {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            path: "assets/images/soilpoints6.png"
            fit: Image.PreserveAspectFit
        }
    }
}
