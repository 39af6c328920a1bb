// A catalogue plant as a mandala: its zone colours behind a picture of its growth type, its
// habitats, and over them a calendar ring with its light, moisture, soil, roots and
// pollination in the centre, its size, life span, zones and forage values as text, and the
// season phases of blossom and fruit around the ring. Display only: it reacts to nothing
// but tooltips.
import QtQuick
import Hortana.PlantDesigns

Item {
    id: root
    objectName: "plantDetailsMandala"

    // The plant's map form.
    property var plant: ({})
    // The factor the inner face is drawn at, about the card's centre.
    property real faceScale: 0.9
    readonly property real aspect: 0.6
    readonly property alias face: inner

    implicitWidth: 360
    implicitHeight: implicitWidth / aspect

    // Both faces in one texture, the scaled one drawn into it at full sharpness. A layer on the
    // card itself stretched its texture over a card of a fractional height (466.67 px at 280 px
    // wide), softer than the card drawn directly.
    WholePixelTexture {
        id: texture
        readonly property real cardWidth: Math.min(root.width, root.height * root.aspect)
        area: centredIn(root.width, root.height, cardWidth, cardWidth / root.aspect)

        Item {
            id: card
            objectName: "mandalaCard"
            x: texture.inside.x
            y: texture.inside.y
            width: texture.cardWidth
            height: width / root.aspect
            clip: true

            CardElementsFace {
                objectName: "mandalaLayers"
                anchors.fill: parent
                plant: root.plant
                design: "mandalaLayers"
                cached: false
            }
            // Laid out against the whole card, then scaled: only the card's edge cuts it off.
            CardElementsFace {
                id: inner
                anchors.fill: parent
                plant: root.plant
                design: "mandala"
                clipsAtEdge: false
                cached: false
                scale: root.faceScale
                transformOrigin: Item.Center
            }
        }
    }
}
