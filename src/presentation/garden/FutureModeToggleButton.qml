// The round switch of future mode: a full hourglass while it is on, an empty one while off;
// a press switches it and tells so for a second.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

RoundButton {
    id: button
    objectName: "futureModeToggleButton"

    property FutureModeProvider provider: RootFutureMode.provider
    property bool futureMode: provider ? provider.isFutureMode : false

    width: 44
    height: 44
    padding: 0
    hoverEnabled: true
    ToolTip.visible: hovered
    ToolTip.text: futureMode ? qsTr("tFUTUREMODE_ON") : qsTr("tFUTUREMODE_OFF")
    background: Rectangle {
        radius: width / 2
        color: button.Material.primary
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "white"
            opacity: button.pressed ? 0.24 : button.hovered ? 0.08 : 0
        }
    }
    contentItem: Label {
        text: button.futureMode ? "hourglass_full" : "hourglass_empty"
        font.family: "Material Icons"
        font.pixelSize: 24
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    onClicked: {
        if (!provider)
            return
        const on = provider.toggleByButton()
        SnackBars.show(on ? qsTr("tFUTUREMODE_ON") : qsTr("tFUTUREMODE_OFF"), "plain", 1000)
    }
}
