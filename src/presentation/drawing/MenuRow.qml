// The row of every list option of the draw dialog: a 20-point icon, a 12-point gap, then
// the text, shown as given (stored texts are never read as markup).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

RowLayout {
    id: menuRow
    property string icon
    property color iconColor
    property string text
    property string subtitle

    spacing: 12
    Text {
        text: menuRow.icon
        font.family: "Material Icons"
        font.pixelSize: 20
        color: menuRow.iconColor
        Layout.alignment: Qt.AlignVCenter
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Label {
            Layout.fillWidth: true
            text: menuRow.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            visible: text !== ""
            text: menuRow.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            opacity: 0.7
        }
    }
}
