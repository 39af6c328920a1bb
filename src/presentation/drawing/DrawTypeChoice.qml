// The choice of a new layer's type behind the pencil button: one row per drawing type
// with its icon in its colour and its title.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.MapLayers

Dialog {
    id: dialog
    objectName: "drawTypeChoice"

    signal chosen(string name)

    modal: true
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 32 : 360)
    height: Math.min(560, parent ? parent.height - 32 : 560)
    title: qsTr("tSELECT_LAYER_TYPE")
    padding: 0

    contentItem: ListView {
        clip: true
        model: LayerTypes.all().filter(row => row.family !== "")
        ScrollBar.vertical: ScrollBar {}
        delegate: ItemDelegate {
            objectName: "drawType_" + modelData.name
            width: ListView.view.width
            contentItem: RowLayout {
                spacing: 12
                Text {
                    text: modelData.icon
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    color: modelData.color
                }
                Label {
                    Layout.fillWidth: true
                    text: modelData.title
                    elide: Text.ElideRight
                }
            }
            onClicked: {
                dialog.chosen(modelData.name)
                dialog.close()
            }
        }
    }
}
