// Stand-in for a planning panel of a garden, until the planning feature builds it: its
// title over the garden's name, and with `showSelfSufficiency` the firewood heating view
// below.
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
    contentWidth: availableWidth
    contentHeight: column.implicitHeight

    Column {
        id: column
        width: panel.availableWidth
        spacing: 8
        RowLayout {
            width: parent.width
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
        // Loaded by address: the self-sufficiency module builds on this one.
        Loader {
            width: parent.width
            active: panel.showSelfSufficiency
            source: "qrc:/qt/qml/Hortana/SelfSufficiency/GardenFirewoodSelfSufficiency.qml"
            onLoaded: item.garden = Qt.binding(() => panel.garden)
        }
    }
}
