// The strip at the board's right: one button per layer of the showroom, in the back end's
// order; only unlocked layers can be chosen.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Rectangle {
    id: panel
    objectName: "showroomLayerPanel"
    property var layers: []
    property string selectedLayerKey
    signal layerChosen(string layerKey)

    color: "transparent"
    Rectangle {
        width: 1
        height: parent.height
        color: Material.dividerColor
    }
    ListView {
        objectName: "showroomLayerList"
        anchors.fill: parent
        anchors.leftMargin: 1
        anchors.topMargin: 6
        clip: true
        spacing: 4
        model: panel.layers
        boundsBehavior: Flickable.StopAtBounds
        delegate: LayerButton {
            width: ListView.view.width
            shownLayer: modelData
            selected: modelData.layerKey === panel.selectedLayerKey
            onTapped: panel.layerChosen(modelData.layerKey)
        }
    }
}
