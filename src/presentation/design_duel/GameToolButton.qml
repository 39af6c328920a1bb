// An icon button of the design duel's top bar, with its tooltip.
import QtQuick
import QtQuick.Controls

ToolButton {
    property string glyph
    property string tip
    text: glyph
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 22
    ToolTip.text: tip
    ToolTip.visible: hovered
    ToolTip.delay: 600
}
