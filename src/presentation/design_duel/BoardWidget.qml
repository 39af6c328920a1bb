// The design duel's field on a green board with the sun at its top: nine cells in a 5 : 7
// field that pans and zooms (wheel, pinch, drag), with the relation arrows over them.
import QtQuick
import QtQuick.Controls
import Hortana.DesignDuel

Item {
    id: board
    objectName: "designDuellBoard"
    property DesignDuellGame game
    property ZoomController zoom
    property bool compact: false
    signal dropCard(int handIndex, int cellIndex)
    signal floatingDone(int id)
    signal infoRequested(int cellIndex)

    clip: true

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#A5D6A7" }
            GradientStop { position: 0.5; color: "#66BB6A" }
            GradientStop { position: 1.0; color: "#2E7D32" }
        }
    }
    // The sun side: shade falls from the top row downwards.
    Rectangle {
        objectName: "designDuellSun"
        width: 38
        height: 38
        radius: 19
        x: (board.width - width) / 2
        y: 14
        color: "#FFD54F"
        border.color: "#FFB300"
        border.width: 2
    }
    HalfSun { x: 8; y: (board.height - height) / 2; colour: "#FFE082"; leftSide: true }
    HalfSun { x: board.width - 8 - width; y: (board.height - height) / 2; colour: "#FB8C00"; leftSide: false }

    Item {
        id: viewport
        objectName: "designDuellViewport"
        anchors.fill: parent
        anchors.leftMargin: 56
        anchors.topMargin: 64
        anchors.rightMargin: 56
        anchors.bottomMargin: 12
        onWidthChanged: if (board.zoom) board.zoom.viewWidth = width
        onHeightChanged: if (board.zoom) board.zoom.viewHeight = height

        WheelHandler {
            target: null
            onWheel: function(event) {
                const factor = event.angleDelta.y > 0 ? 1.1 : 1 / 1.1
                board.zoom.zoomAbout(board.zoom.scale * factor, event.x, event.y)
            }
        }
        PinchHandler {
            target: null
            property real startScale: 1
            onActiveChanged: if (active) startScale = board.zoom.scale
            onActiveScaleChanged: board.zoom.zoomAbout(startScale * activeScale, centroid.position.x, centroid.position.y)
        }
        DragHandler {
            target: null
            property real lastX: 0
            property real lastY: 0
            onActiveChanged: { lastX = translation.x; lastY = translation.y }
            onTranslationChanged: {
                board.zoom.panBy(translation.x - lastX, translation.y - lastY)
                lastX = translation.x
                lastY = translation.y
            }
        }

        Item {
            id: field
            objectName: "designDuellField"
            // 3 columns of 5 : 7 cells over 3 rows: the field is 5 : 7 as well.
            readonly property real fitWidth: Math.min(viewport.width, viewport.height * 5 / 7)
            width: fitWidth
            height: fitWidth * 7 / 5
            x: (viewport.width - width) / 2
            y: (viewport.height - height) / 2
            transform: [
                Scale { xScale: board.zoom ? board.zoom.scale : 1; yScale: xScale },
                Translate { x: board.zoom ? board.zoom.shiftX : 0; y: board.zoom ? board.zoom.shiftY : 0 }
            ]

            Grid {
                id: grid
                anchors.fill: parent
                columns: 3
                Repeater {
                    // fixed for the layout's life: nine cells, each reading its own entry
                    model: 9
                    delegate: Loader {
                        required property int index
                        width: grid.width / 3
                        height: grid.height / 3
                        sourceComponent: board.compact ? compactCell : fullCell
                        readonly property var entry: board.game && board.game.cells.length > index ? board.game.cells[index] : ({index: index})
                        Component {
                            id: fullCell
                            BoardCell {
                                cellData: entry
                                controlsLayer: controlSlots.count > index ? controlSlots.itemAt(index) : null
                                floatingStart: function(id) { return board.game.floatingStart(id) }
                                onDropCard: function(handIndex) { board.dropCard(handIndex, index) }
                                onFloatingDone: function(id) { board.floatingDone(id) }
                                onInfoRequested: board.infoRequested(index)
                            }
                        }
                        Component {
                            id: compactCell
                            CompactBoardCell {
                                cellData: entry
                                controlsLayer: controlSlots.count > index ? controlSlots.itemAt(index) : null
                                floatingStart: function(id) { return board.game.floatingStart(id) }
                                onDropCard: function(handIndex) { board.dropCard(handIndex, index) }
                                onFloatingDone: function(id) { board.floatingDone(id) }
                                onInfoRequested: board.infoRequested(index)
                            }
                        }
                    }
                }
            }

            RelationArrowsPainter {
                z: 1
                objectName: "designDuellArrows"
                anchors.fill: grid
                rows: 3
                columns: 3
                relations: board.game ? board.game.relations : []
            }

            // The cells' totals, info buttons and floating scores, above the arrows.
            Grid {
                z: 2
                anchors.fill: grid
                columns: 3
                Repeater {
                    id: controlSlots
                    // fixed for the layout's life
                    model: 9
                    delegate: Item {
                        width: grid.width / 3
                        height: grid.height / 3
                    }
                }
            }
        }
    }
}
