// One cell of the design duel field in full form: the plant's trading card (grey when the
// plant scores nothing), its total, an info button for the field's rules, and the cell's
// floating scores. An empty cell takes a dragged hand card.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.DesignDuel
import Hortana.PlantDesigns

Item {
    id: cell
    // One entry of the game's cells.
    property var cellData: ({})
    property string floatPrefix: "float_"
    signal dropCard(int handIndex)
    signal floatingDone(int id)
    signal infoRequested()
    // Where the cell's controls go; none: on the cell itself.
    property Item controlsLayer: null
    // When a floating score began: its id in, the clock's time out.
    property var floatingStart: function(id) { return NaN }

    readonly property bool hasPlant: cellData.hasPlant === true
    readonly property bool hovered: drop.containsDrag
    readonly property bool hasTotal: cellData.total !== undefined && cellData.total !== null

    objectName: "designDuellCell_" + cellData.index

    Rectangle {
        id: frame
        objectName: "designDuellCellFrame_" + cell.cellData.index
        anchors.fill: parent
        anchors.margins: 3
        radius: 20
        color: cell.hasPlant ? "transparent" : Qt.rgba(1, 1, 1, 0.12)
        border.color: cell.hovered ? "#B8860B" : Qt.rgba(1, 1, 1, 0.25)
        border.width: cell.hovered ? 3 : 1.5

        Label {
            anchors.centerIn: parent
            visible: !cell.hasPlant
            font.family: "Material Icons"
            font.pixelSize: 32
            color: Qt.rgba(1, 1, 1, 0.7)
            text: "add"
        }

        PlantDetailsHortaplayTCGCard {
            id: card
            objectName: "designDuellCellCard_" + cell.cellData.index
            anchors.fill: parent
            anchors.margins: 2
            visible: cell.hasPlant
            plant: cell.hasPlant ? cell.cellData.plant : ({})
            readonly property bool greyed: cell.cellData.greyed === true
            layer.enabled: greyed
            layer.effect: ShaderEffect {
                fragmentShader: "qrc:/qt/qml/Hortana/DesignDuel/shaders/greyscale.frag.qsb"
            }
        }
    }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: ["designDuellHandCard"]
        enabled: !cell.hasPlant
        onDropped: function(event) {
            if (cell.hasPlant || !event.source)
                return
            event.accept()
            cell.dropCard(event.source.handIndex)
        }
    }

    // The total, the info button and the floating scores: over the board's arrows when the
    // board gives them a layer there, else on the cell.
    Item {
        id: controls
        parent: cell.controlsLayer ? cell.controlsLayer : cell
        anchors.fill: parent
        TotalBadge {
            objectName: "designDuellCellTotal_" + cell.cellData.index
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 4 + 3
            visible: cell.hasTotal
            total: cell.hasTotal ? cell.cellData.total : 0
            pixelSize: 14
        }

        InfoButton {
            objectName: "designDuellCellInfo_" + cell.cellData.index
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 4 + 3
            iconSize: 16
            onClicked: cell.infoRequested()
        }

        Repeater {
            model: cell.cellData.floating || []
            delegate: FloatingScoreWidget {
                required property var modelData
                objectName: cell.floatPrefix + modelData.id
                x: (controls.width - width) / 2
                y: controls.height / 2 - height / 2
                width: controls.width + 80
                startedAt: cell.floatingStart(modelData.id)
                points: modelData.delta
                shadowFlag: modelData.byShadow
                rootFlag: modelData.byRoot
                onDone: cell.floatingDone(modelData.id)
            }
        }
    }
}
