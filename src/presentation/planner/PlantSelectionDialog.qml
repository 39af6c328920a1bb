// Chooses one of the garden plants offered for a plant type: a section per first
// character of the category, headed "Schicht <key>", with a grid of three tiles of the
// plant's picture and name. A tap chooses the plant and closes the dialog.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantCards

Dialog {
    id: dialog
    objectName: "plantSelectionDialog"

    // [{key, plants: [{index, label, plant}]}], as the page state groups them.
    property var sections: []
    signal selected(var plant)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 480)
    padding: 16

    contentItem: ListView {
        id: list
        objectName: "plantSelectionList"
        implicitHeight: Math.min(contentHeight, 500)
        clip: true
        model: dialog.sections
        ScrollBar.vertical: ScrollBar {}
        delegate: Column {
            id: section
            required property var modelData
            width: ListView.view.width
            spacing: 8
            Label {
                objectName: "plantSelectionHeading"
                text: qsTr("tLAYER") + " " + section.modelData.key
                font.pixelSize: 22
            }
            Grid {
                id: grid
                columns: 3
                spacing: 8
                readonly property real tileWidth: (section.width - 2 * spacing) / 3
                Repeater {
                    model: section.modelData.plants
                    delegate: Item {
                        id: tile
                        objectName: "plantSelectionTile"
                        required property var modelData
                        width: grid.tileWidth
                        height: grid.tileWidth / 0.8
                        PlantImageWidget {
                            anchors.top: parent.top
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: name.top
                            anchors.bottomMargin: 4
                            plant: tile.modelData.plant
                            clip: true
                        }
                        Label {
                            id: name
                            objectName: "plantSelectionName"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            text: tile.modelData.label
                            font.pointSize: 10
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        TapHandler {
                            onTapped: {
                                dialog.selected(tile.modelData)
                                dialog.close()
                            }
                        }
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: "#E0E0E0"
            }
        }
    }
}
