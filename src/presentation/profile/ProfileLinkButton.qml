// A text button of the own profile's account actions: bold and underlined.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ToolButton {
    id: button
    property color tint: "#838383"
    Layout.alignment: Qt.AlignHCenter
    font.bold: true
    font.underline: true
    contentItem: Label {
        text: button.text
        font: button.font
        color: button.tint
        horizontalAlignment: Text.AlignHCenter
    }
}
