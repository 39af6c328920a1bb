// The frame of every season card of a garden plant: a raised card over a tenth of its tint
// that opens the garden plant's page on a tap, and the plant's title and Latin name.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Season

Item {
    id: card

    property color tint: Material.primary
    // The garden plant's map form with its catalogue plant under "plant".
    property var gardenPlant: ({})
    property var values: SeasonCards.values(gardenPlant)
    // A rounded green edge (the care card of a plant pruned this year).
    property bool outlined: false
    // The window's width: the narrow rows size their parts by it.
    readonly property real screenWidth: Window.window ? Window.window.width : width
    default property alias content: body.data

    implicitHeight: body.implicitHeight + 8

    function open() {
        const args = SeasonCards.routeArgs(card.gardenPlant)
        if (args.gardenPlantId !== undefined)
            Destinations.activate({verb: "push", route: "GardenPlantDetailRoute", args: args})
    }

    CardShadow {
        x: frame.x
        y: frame.y
        width: frame.width
        height: frame.height
        radius: frame.radius
        depth: 12
    }
    Rectangle {
        id: frame
        x: 4
        y: 4
        width: card.width - 8
        height: card.height - 8
        radius: card.outlined ? 12 : 4
        color: card.Material.backgroundColor
    }
    Rectangle {
        objectName: "seasonCardFill"
        anchors.fill: frame
        radius: frame.radius
        color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.1)
        border.width: card.outlined ? 2.5 : 0
        border.color: "#43A047"
    }
    Column {
        id: body
        x: frame.x
        y: frame.y
        width: frame.width
    }
    TapHandler {
        onTapped: card.open()
    }
}
