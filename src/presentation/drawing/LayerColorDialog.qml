// The colour dialog of the layer settings: the colour picker; "apply" hands the colour back.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: dialog
    objectName: "layerColorDialog"

    property color initialColor: "#607D8B"
    signal picked(color color)

    property alias hue: picker.hue
    property alias saturation: picker.saturation
    property alias value: picker.value
    property alias alpha: picker.alpha
    readonly property alias pickedColor: picker.pickedColor

    modal: true
    anchors.centerIn: parent
    title: qsTr("tSELECT_COLOR")

    ColorPicker {
        id: picker
        initialColor: dialog.initialColor
    }

    footer: DialogButtonBox {
        Button {
            objectName: "colorCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "colorApply"
            text: qsTr("tAPPLY")
            highlighted: true
            onClicked: {
                dialog.picked(dialog.pickedColor)
                dialog.close()
            }
        }
    }
}
