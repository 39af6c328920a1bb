// A rounded card's shape, drawn once into one texture for every card of a window of the same
// size (see SharedLayer): the mask that cuts a card's face off at its corners.
import QtQuick

Rectangle {
    property real shapeWidth
    property real shapeHeight

    width: shapeWidth
    height: shapeHeight
    color: "white"
    visible: false
    layer.enabled: true
    layer.smooth: true
}
