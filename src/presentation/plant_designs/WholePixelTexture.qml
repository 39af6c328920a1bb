// A face kept as one texture whose pixels are those of the face drawn directly, also at a
// fractional size or place. A layer's texture takes its item's size rounded up and is drawn
// over the item's own box, so a layer on a face 466.67 px high stretched 467 rows over it,
// softer than the face. This box is the face's box widened to whole pixels; the face keeps its
// own place inside, so the texture is shown texel for pixel. A card at a fractional place in
// the window (a grid's cell, a list scrolled by a fraction) is drawn at the nearest whole pixel
// instead of blended across two (see whole_pixels.vert).
import QtQuick

Item {
    id: box
    objectName: "wholePixelTexture"

    // The face's box in the parent's coordinates.
    property rect area
    // Where the face lies inside this box.
    readonly property point inside: Qt.point(area.x - x, area.y - y)

    // The box of a w × h face centred in an outer × outerHeight one, where `anchors.centerIn`
    // puts it: the centre of a length whose whole part is odd lies on the pixel after it, so
    // that such a length is drawn on whole pixels.
    function centredIn(outerWidth, outerHeight, w, h) {
        const centre = length => Math.floor(length) % 2 ? (length + 1) / 2 : length / 2
        return Qt.rect(centre(outerWidth) - centre(w), centre(outerHeight) - centre(h), w, h)
    }

    x: Math.floor(area.x)
    y: Math.floor(area.y)
    width: Math.ceil(area.x + area.width) - x
    height: Math.ceil(area.y + area.height) - y
    layer.enabled: true
    layer.smooth: true
    layer.effect: ShaderEffect {
        readonly property real pixelRatio: Screen.devicePixelRatio
        readonly property size targetSize: Window.window ? Qt.size(Window.window.width * pixelRatio,
                                                                   Window.window.height * pixelRatio) : Qt.size(0, 0)
        vertexShader: "qrc:/qt/qml/Hortana/PlantDesigns/shaders/whole_pixels.vert.qsb"
        fragmentShader: "qrc:/qt/qml/Hortana/PlantDesigns/shaders/whole_pixels.frag.qsb"
    }
}
