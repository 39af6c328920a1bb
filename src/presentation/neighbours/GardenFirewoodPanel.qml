// Stand-in for a planning panel of a garden, until the planning feature builds it: its
// title over the garden's name.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Statistics

Pane {
    id: panel
    objectName: "gardenFirewoodPanel"

    property GardenHandle garden: null
    // With the firewood self-sufficiency part.
    property bool showSelfSufficiency: true

    padding: 8
    Material.elevation: 1
    RowLayout {
        anchors.fill: parent
        spacing: 8
        Label {
            text: "local_fire_department"
            font.family: "Material Icons"
            font.pixelSize: 32
            color: panel.Material.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: qsTr("tFIREWOOD_PANEL")
                font.bold: true
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                text: panel.garden ? panel.garden.name : ""
                opacity: 0.7
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
