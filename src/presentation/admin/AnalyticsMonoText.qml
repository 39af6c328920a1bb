// An error text or stack trace: selectable monospace text in a light box.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: box

    required property string modelData

    implicitHeight: text.implicitHeight + 16
    radius: 6
    color: Qt.rgba(0, 0, 0, 0.04)

    TextEdit {
        id: text
        x: 8
        y: 8
        width: box.width - 16
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.WrapAnywhere
        font.family: "monospace"
        font.pixelSize: 11
        text: box.modelData
    }
}
