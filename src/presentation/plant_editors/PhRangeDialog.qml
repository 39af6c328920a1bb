// The pH range of the plant editor in a dialog of its own values: a continuous slider over
// 3 to 11 with the range written above it; "save" hands both values on.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantEditors

Dialog {
    id: dialog
    objectName: "phRangeDialog"

    property string label
    property real lower: 6
    property real upper: 7
    property var saved: function(lower, upper) {}

    // The given range brought into the slider's scale (a plant without pH data holds 0).
    Component.onCompleted: {
        const held = AttributeRules.shownRange(lower, upper, 3, 11)
        lower = held[0]
        upper = held[1]
        slider.setValues(lower, upper)
    }

    title: label
    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)

    Column {
        width: parent.width
        spacing: 8
        Label {
            objectName: "phRangeText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: dialog.lower.toFixed(1) + " - " + dialog.upper.toFixed(1)
            font.pixelSize: 16
        }
        RangeSlider {
            id: slider
            objectName: "phRangeSlider"
            width: parent.width
            from: 3
            to: 11
            first.onMoved: dialog.lower = first.value
            second.onMoved: dialog.upper = second.value
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "phRangeCancel"
            flat: true
            text: qsTr("tCANCEL")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "phRangeSave"
            highlighted: true
            text: qsTr("tSAVE")
            onClicked: {
                dialog.saved(dialog.lower, dialog.upper)
                dialog.close()
            }
        }
        onRejected: dialog.close()
    }
}
