// The outlined info icon over a chart or bar; a click (or Space) opens the info dialog.
import QtQuick
import QtQuick.Controls
import Hortana.Core

ToolButton {
    id: button

    property string infoText
    property int iconSize: 20

    implicitWidth: iconSize + 12
    implicitHeight: iconSize + 12
    padding: 0
    text: "info_outline"
    font.family: "Material Icons"
    font.pixelSize: iconSize
    font.capitalization: Font.MixedCase
    icon.color: Qt.rgba(0, 0, 0, 0.54)
    contentItem: Label {
        text: button.text
        font: button.font
        color: Qt.rgba(0, 0, 0, 0.54)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ToolTip.visible: hovered
    ToolTip.text: qsTr("tINFO")
    onClicked: Dialogs.open(infoDialog, button, {text: button.infoText})

    Component {
        id: infoDialog
        PanelInfoDialog {}
    }
}
