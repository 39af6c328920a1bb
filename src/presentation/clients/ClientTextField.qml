// A labelled one-line field of the client forms, with its error text under it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

ColumnLayout {
    id: field
    property string label
    property string error
    property alias text: input.text
    property alias readOnly: input.readOnly
    property alias inputMethodHints: input.inputMethodHints
    Layout.fillWidth: true
    spacing: 2
    TextField {
        id: input
        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: field.label
    }
    Label {
        objectName: field.objectName + "Error"
        visible: field.error !== ""
        text: field.error
        color: Material.color(Material.Red)
        font.pixelSize: 12
    }
}
