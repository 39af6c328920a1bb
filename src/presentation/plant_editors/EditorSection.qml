// A titled card that groups controls of the plant editor: the grey title at the end of the
// first line, then the controls in order.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Pane {
    id: root

    property string title
    default property alias content: body.data

    width: parent ? parent.width : implicitWidth
    padding: 12
    Material.elevation: 1
    background: Rectangle {
        color: root.Material.dialogColor
        radius: 8
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.08)
    }

    Column {
        width: root.availableWidth
        spacing: 10
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: root.title
            color: root.Material.hintTextColor
            font.pixelSize: 16
            font.bold: true
        }
        Column {
            id: body
            width: parent.width
            spacing: 8
        }
    }
}
