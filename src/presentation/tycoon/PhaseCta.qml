// The one button of the phase: start the game, confirm the house, plant the selected plant.
// None while the plants are picked and at the harvest; grey until there is a tile to confirm.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Tycoon

Button {
    id: cta
    objectName: "tycoonPhaseButton"
    property TycoonSession session
    readonly property string phase: session.phase
    readonly property var look: ({
        pickingClimate: {glyph: "play_arrow", key: "tTYCOON_START_GAME"},
        placingHouse: {glyph: "check", key: "tTYCOON_CONFIRM"},
        placingPlants: {glyph: "eco", key: "tTYCOON_PLANT_HERE"}
    })[phase]
    visible: look !== undefined
    enabled: phase === "pickingClimate"
             || (phase === "placingHouse" && session.hasHover)
             || (phase === "placingPlants" && session.hasHover && session.placingIndex >= 0)
    height: 52
    leftPadding: 20
    rightPadding: 24
    background: Rectangle {
        radius: height / 2
        color: cta.enabled ? (cta.down ? Qt.darker(cta.Material.primary, 1.15) : cta.Material.primary)
                           : "#9E9E9E"
        border.color: "#33000000"
        border.width: 1
    }
    contentItem: Row {
        spacing: 8
        Label {
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 22
            color: "white"
            text: cta.look ? cta.look.glyph : ""
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: "white"
            text: cta.look ? qsTr(cta.look.key) : ""
        }
    }
    onClicked: {
        if (phase === "pickingClimate")
            session.startPlacingHouse()
        else
            session.confirmHover()
    }
}
