// A size in metres of the preset shape form under its label, starting at "4"; any text is
// kept as typed.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    property string label
    property alias text: field.text
    readonly property alias field: field

    Layout.fillWidth: true
    spacing: 0
    Label {
        text: parent.label
        font.pixelSize: 12
        opacity: 0.75
    }
    TextField {
        id: field
        Layout.fillWidth: true
        text: "4"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
}
