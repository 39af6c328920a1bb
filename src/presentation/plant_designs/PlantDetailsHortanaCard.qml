// A catalogue plant as a dense data sheet: picture, name, zones, light, water, soil, roots,
// pollination, calendar, yields, nutrients, ratings and four short texts, each at its fixed
// place over the zone colours. Display only: it reacts to no tap.
import QtQuick
import Hortana.PlantDesigns

Item {
    id: root
    objectName: "plantDetailsHortanaCard"

    // The plant's map form.
    property var plant: ({})
    readonly property real aspect: 0.6
    readonly property alias face: face

    implicitWidth: 360
    implicitHeight: implicitWidth / aspect

    // Kept as one texture: drawn directly, a scrolled frame drew some thirty batches per card.
    WholePixelTexture {
        id: texture
        readonly property real faceWidth: Math.min(root.width, root.height * root.aspect)
        readonly property real faceHeight: faceWidth / root.aspect
        area: centredIn(root.width, root.height, faceWidth, faceHeight)

        CardElementsFace {
            id: face
            x: texture.inside.x
            y: texture.inside.y
            width: texture.faceWidth
            height: texture.faceHeight
            plant: root.plant
            design: "hortana"
            cached: false
        }
    }
}
