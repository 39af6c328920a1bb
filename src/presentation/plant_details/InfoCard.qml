// A full-width card of one of the plant's texts: its title and the text, "unknown" when the
// plant has none (an empty text gives an empty body). Optional pictures above the text.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Pane {
    id: root
    objectName: "infoCard"

    property string titleKey
    // Undefined or null for a value the plant does not have.
    property var text
    property Component pictures: null
    readonly property bool known: text !== undefined && text !== null

    width: parent ? parent.width : implicitWidth
    padding: 12
    Material.elevation: 1
    background: Rectangle { radius: 10; color: root.Material.dialogColor }

    Column {
        width: parent.width
        spacing: 8
        Label {
            objectName: "infoCardTitle"
            text: qsTr(root.titleKey)
            font.bold: true
            font.pixelSize: 16
        }
        Loader {
            width: parent.width
            active: root.pictures !== null
            visible: active
            sourceComponent: root.pictures
        }
        Label {
            objectName: "infoCardText"
            width: parent.width
            text: root.known ? String(root.text) : qsTr("tUNKNOWN")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            visible: text !== ""
        }
    }
}
