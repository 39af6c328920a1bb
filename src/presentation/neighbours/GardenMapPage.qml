// Stand-in for a garden's map used inline: the garden's name over a map motif, and a
// button that opens the full map (or the boundary editor) of the map feature.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Neighbours

Rectangle {
    id: page
    objectName: "gardenMapPage"

    property var garden: ({})

    color: Qt.rgba(0.55, 0.72, 0.45, 0.25)
    radius: 8
    border.color: Qt.rgba(0.3, 0.5, 0.25, 0.5)

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8
        Label {
            text: "map"
            font.family: "Material Icons"
            font.pixelSize: 56
            color: page.Material.primary
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: page.garden.name || ""
            font.bold: true
            Layout.alignment: Qt.AlignHCenter
        }
        Button {
            objectName: "gardenMapPageOpen"
            text: qsTr("tMAP")
            Layout.alignment: Qt.AlignHCenter
            onClicked: GardenMapOpener.open(page.garden)
        }
    }
}
