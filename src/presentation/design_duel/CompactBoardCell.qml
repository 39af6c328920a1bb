// One cell of the design duel field in compact form: the plant's name, layer, shade
// tolerance and roots on paper, its total, an info button and its floating scores. An
// empty cell takes a dragged hand card.
import QtQuick
import QtQuick.Controls
import Hortana.DesignDuel
import Hortana.PlantCards

Item {
    id: cell
    property var cellData: ({})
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
    readonly property var plant: hasPlant ? cellData.plant : ({})

    objectName: "designDuellCompactCell_" + cellData.index

    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        radius: 20
        color: !cell.hasPlant ? Qt.rgba(0.87, 0.78, 0.55, 0.6) : cell.cellData.greyed ? "#B0B0A8" : "#F1E5C4"
        border.color: cell.hovered ? "#B8860B" : "#6B4A2B"
        border.width: cell.hovered ? 3 : 1.5

        Label {
            anchors.centerIn: parent
            visible: !cell.hasPlant
            font.family: "Material Icons"
            font.pixelSize: 28
            color: "#6B4A2B"
            text: "add"
        }

        Column {
            visible: cell.hasPlant
            anchors.fill: parent
            anchors.margins: 8
            spacing: 6
            FitText {
                objectName: "designDuellCompactName_" + cell.cellData.index
                width: parent.width
                height: 40
                maximumSize: 14
                minimumSize: 7
                font.bold: true
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: "#3E2723"
                text: cell.hasPlant ? (cell.plant.name_common || "") : ""
            }
            Flow {
                width: parent.width
                spacing: 6
                CategoryBadge { letter: cell.plant.categoryLetter || "?" }
                AssetPicture { path: cell.plant.shadowImage || ""; size: 26 }
                AssetPicture { path: cell.plant.rootImage || ""; size: 26 }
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
            objectName: "designDuellCompactTotal_" + cell.cellData.index
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 3
            visible: cell.hasTotal
            total: cell.hasTotal ? cell.cellData.total : 0
            pixelSize: 13
        }

        InfoButton {
            objectName: "designDuellCompactInfo_" + cell.cellData.index
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -2
            iconSize: 14
            onClicked: cell.infoRequested()
        }

        Repeater {
            model: cell.cellData.floating || []
            delegate: FloatingScoreWidget {
                required property var modelData
                objectName: "cfloat_" + modelData.id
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
