// The nine biomes as cards; a tap toggles that biome's flag of the search filter, and a
// chosen card is filled with the biome's colour.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Flow {
    id: root
    objectName: "biomeSelector"

    required property SearchFilterModel filterModel
    readonly property real w: width

    width: parent ? parent.width : implicitWidth
    spacing: 10

    Repeater {
        // Labels in the language at the selector's build.
        model: SearchTables.getAllBiomes()
        delegate: AbstractButton {
            id: card
            objectName: "biome_" + modelData.flag
            readonly property bool chosen: root.filterModel.revision >= 0
                                           && root.filterModel.flag("biomeList", modelData.flag)
            width: root.w / 3.5 + 6
            height: label.height + picture.height + 6
            focusPolicy: Qt.StrongFocus
            onClicked: root.filterModel.toggleFlag("biomeList", modelData.flag)
            background: Rectangle {
                objectName: card.objectName + "Box"
                radius: 10
                color: card.chosen ? modelData.colour : card.Material.dialogColor
                border.width: card.visualFocus ? 2 : 1
                border.color: card.visualFocus ? card.Material.accentColor : "#E0E0E0"
            }
            contentItem: Column {
                x: 3
                y: 3
                Label {
                    id: label
                    objectName: card.objectName + "Label"
                    width: root.w / 3.5
                    height: 24
                    text: modelData.label
                    font.bold: true
                    font.pointSize: 16
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 12
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                SafeAssetImage {
                    id: picture
                    width: root.w / 3.5
                    height: root.w / 3.3
                    fit: Image.PreserveAspectFit
                    path: modelData.picture
                }
            }
        }
    }
}
