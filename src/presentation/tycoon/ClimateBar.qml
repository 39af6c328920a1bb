// The climate of the next map, one of the four zones by name, and the map's seed.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Shell
import Hortana.Tycoon

Pane {
    id: bar
    objectName: "tycoonClimateBar"
    property TycoonSession session
    padding: 8
    leftPadding: 12
    rightPadding: 12
    Material.elevation: 4
    background: Rectangle {
        radius: 12
        color: AppRoot.theme.surfaceContainerHighest
        opacity: 0.95
    }

    Row {
        width: parent.width
        spacing: 8
        Label {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("tTYCOON_CLIMATE")
        }
        ComboBox {
            id: zones
            objectName: "tycoonClimate"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(170, Math.min(220, bar.availableWidth - label.width - seed.implicitWidth - 16))
            model: bar.session.climateZones
            currentIndex: bar.session.climateZones.indexOf(bar.session.climateZone)
            onActivated: index => bar.session.selectClimate(bar.session.climateZones[index])
        }
        Label {
            id: seed
            objectName: "tycoonSeed"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(implicitWidth, bar.availableWidth - label.width - zones.width - 16)
            horizontalAlignment: Text.AlignRight
            font.family: "monospace"
            font.pixelSize: 12
            text: "seed: " + bar.session.mapSeed
        }
    }
}
