// The garden simulation game: the year, the board of 50 × 50 one-metre cells in a view
// that scrolls both ways (and holds still while a plant is dragged), the palette of the
// garden's plants and the button to the next round. Nothing is stored: leaving the page
// ends the game.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Statistics
import Hortana.Simulation

Page {
    id: page
    objectName: "gardenSimulationPage"

    // The garden whose plants the palette offers.
    property GardenHandle garden: null
    property int year: 1

    function nextRound() {
        year += 1
    }
    function showPlantInfo(info) {
        Dialogs.open(infoDialog, page, {info: info})
    }

    GardenBoardState {
        id: boardState
        garden: page.garden
        board: board
    }
    Component {
        id: infoDialog
        SimulationPlantInfoDialog {}
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "gardenSimulationPageBack"
                text: "arrow_back"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: AppRoot.router.maybePopPage()
            }
            Label {
                text: qsTr("tGardenSimulationTitle")
                font.pixelSize: 20
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 8
        spacing: 8

        Label {
            objectName: "simulationYear"
            Layout.leftMargin: 16
            Layout.topMargin: 8
            text: qsTr("tYear") + ": " + page.year
            font.pixelSize: 18
        }

        Item {
            id: boardFrame
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Flickable {
                id: boardView
                objectName: "simulationBoardView"
                anchors.fill: parent
                contentWidth: board.width
                contentHeight: board.height
                boundsBehavior: Flickable.StopAtBounds
                interactive: !boardState.dragging && !palette.dragging
                ScrollBar.horizontal: ScrollBar {}
                ScrollBar.vertical: ScrollBar {}

                GardenBoard {
                    id: board
                    objectName: "gardenBoard"
                    width: implicitWidth
                    height: implicitHeight
                    boardState: boardState
                    TapHandler {
                        onTapped: eventPoint => {
                            const info = boardState.tapAt(eventPoint.position)
                            if (info.title !== undefined)
                                page.showPlantInfo(info)
                        }
                    }
                }
            }
            // The board's visible part takes the drops: leaving it forgets the dragged plant.
            DropArea {
                objectName: "simulationDropArea"
                anchors.fill: parent
                onExited: boardState.clearHover()
                onDropped: drop => {
                    const index = drop.source && drop.source.dragData !== undefined ? drop.source.dragData : -1
                    boardState.acceptDrop(index)
                    drop.accept()
                }
            }
        }

        PlantPalette {
            id: palette
            Layout.fillWidth: true
            Layout.preferredHeight: height
            boardState: boardState
        }

        Button {
            objectName: "simulationNextRound"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("tNextRound")
            highlighted: true
            onClicked: page.nextRound()
        }
    }
}
