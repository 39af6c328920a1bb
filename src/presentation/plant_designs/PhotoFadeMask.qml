// The fade of a card's photo at its top and bottom edges, opaque from 5 % to 95 % of the
// height, drawn once into one texture for every photo of a window of the same size (see
// SharedLayer): the mask of the photo.
import QtQuick

Rectangle {
    property real maskWidth
    property real maskHeight

    width: maskWidth
    height: maskHeight
    visible: false
    layer.enabled: true
    layer.smooth: true
    gradient: Gradient {
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 0.05; color: "black" }
        GradientStop { position: 0.95; color: "black" }
        GradientStop { position: 1; color: "transparent" }
    }
}
