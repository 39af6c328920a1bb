// The small green button that takes a picture of its controller's content for the
// garden's PDF report, asks for its name and stores it with what it shows.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Snapshots

RoundButton {
    id: button

    property alias controller: action.controller
    property alias gardenId: action.gardenId
    property alias source: action.source
    property alias zoomSource: action.zoomSource
    property alias centerSource: action.centerSource
    property alias visibleLayersSource: action.visibleLayersSource
    property alias mapControllerSource: action.mapControllerSource
    property string heroTag
    readonly property alias snapshotAction: action

    objectName: heroTag
    width: 40
    height: 40
    padding: 0
    Material.background: "#388E3C"
    Material.elevation: 2
    ToolTip.visible: hovered
    ToolTip.text: qsTr(action.tooltipKey)

    contentItem: Text {
        text: "screenshot_monitor"
        font.family: "Material Icons"
        font.pixelSize: 22
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    onClicked: action.press()

    PdfSnapshotAction {
        id: action
        onNameRequested: defaultName => {
            const dialog = nameDialog.createObject(button.Window.window ? button.Window.window.contentItem : button,
                                                   {defaultName: defaultName})
            dialog.open()
        }
        onFailed: SnackBars.show(qsTr("tMAP_SNAPSHOT_FAILED"), "error", 3000)
        onStored: name => SnackBars.show(qsTr("tMAP_SNAPSHOT_TAKEN") + " – „" + name + "\"", "primary", 3000)
    }

    Component {
        id: nameDialog
        SnapshotNameDialog {
            onAnswered: name => action.answerName(name)
            onClosed: destroy()
        }
    }
}
