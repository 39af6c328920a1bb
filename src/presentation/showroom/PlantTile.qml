// One plant of the picker: the leaf, the common name ("?" without one) and the Latin name.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Rectangle {
    id: tile
    objectName: "showroomPlantTile"
    property var plant: ({})
    readonly property string commonName: plant.nameCommon === undefined || plant.nameCommon === null ? "?" : plant.nameCommon
    signal tapped()

    radius: 12
    color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, area.pressed ? 0.18 : 0.08)
    Column {
        anchors.centerIn: parent
        width: parent.width - 12
        spacing: 4
        ShowroomEmoji {
            anchors.horizontalCenter: parent.horizontalCenter
            plainText: "🌿"
            font.pixelSize: 32
        }
        Label {
            objectName: "showroomPlantTileName"
            width: parent.width
            text: tile.commonName
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            objectName: "showroomPlantTileLatin"
            width: parent.width
            visible: (tile.plant.nameLatin || "") !== ""
            text: tile.plant.nameLatin || ""
            font.italic: true
            font.pixelSize: 11
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            opacity: 0.7
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: tile.tapped()
    }
}
