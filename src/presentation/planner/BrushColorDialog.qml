// The brush colour: the colour picker without an apply button; its first change closes the
// dialog and hands the colour back, any other way of closing hands back nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Dialog {
    id: dialog
    objectName: "brushColorDialog"

    property color initialColor: "#4CAF50"
    signal picked(color color)

    modal: true
    anchors.centerIn: parent
    title: qsTr("tPLANNER_PICK_COLOR")

    ScrollView {
        implicitWidth: picker.implicitWidth
        implicitHeight: Math.min(picker.implicitHeight, (dialog.parent ? dialog.parent.height : 600) * 0.6)
        contentWidth: picker.implicitWidth
        contentHeight: picker.implicitHeight
        ColorPicker {
            id: picker
            pickerWidth: 300
            initialColor: dialog.initialColor
            onEdited: {
                dialog.close()
                dialog.picked(picker.pickedColor)
            }
        }
    }
}
