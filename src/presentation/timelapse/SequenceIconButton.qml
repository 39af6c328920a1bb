// A playback button: gold while it has an action, faint white and without effect otherwise.
import QtQuick
import QtQuick.Controls

ToolButton {
    id: button

    property string glyph
    property string tip
    // Whether a tap does anything.
    property bool active: true

    signal triggered()

    implicitWidth: 40
    implicitHeight: 40
    text: glyph
    font.family: "Material Icons"
    font.pixelSize: 24
    font.capitalization: Font.MixedCase
    contentItem: Label {
        text: button.glyph
        font: button.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.active ? "#E6C36C" : Qt.rgba(1, 1, 1, 0.3)
    }
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    onClicked: if (active) triggered()
}
