// The icon of a game or of a score's game type, with the mode's name as its tooltip; a
// mode without an icon keeps its place and its tooltip.
import QtQuick
import QtQuick.Controls
import Hortana.Games

Label {
    id: badge
    objectName: "gameModeBadge"
    property string mode
    readonly property string icon: GameModes.icon(mode)
    readonly property string tip: qsTr("game_mode." + mode)
    width: 18
    height: 18
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.family: "Material Icons"
    font.pixelSize: 18
    text: icon
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: tip
}
