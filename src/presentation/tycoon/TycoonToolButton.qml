// An icon button of the tycoon app bar with its tooltip; an option that is off shows dimmed.
import QtQuick
import QtQuick.Controls

ToolButton {
    property string glyph
    property string tip
    property bool on: true
    text: glyph
    opacity: on ? 1 : 0.6
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 22
    ToolTip.text: tip
    ToolTip.visible: hovered
    ToolTip.delay: 600
}
