// A catalogue plant as a card of the trading-card game: a rounded card with a soft shadow,
// the plant's picture fading at its top and bottom, its name, zones, light, water, soil,
// roots, pollination, forage score, calendar strip, size and ratings. Display only: the
// games and the swipe view put their own gestures around it.
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.PlantDesigns

Item {
    id: root
    objectName: "plantDetailsHortaplayTCGCard"

    // The plant's map form.
    property var plant: ({})
    // The card's box in logical pixels; an unset one takes all the space offered.
    property real cardWidth: NaN
    property real cardHeight: NaN
    // Unset sizes make a 5 : 7 card.
    readonly property real aspect: (isNaN(cardWidth) ? 5 : cardWidth) / (isNaN(cardHeight) ? 7 : cardHeight)
    readonly property alias face: face

    implicitWidth: isNaN(cardWidth) ? 300 : cardWidth
    implicitHeight: isNaN(cardHeight) ? implicitWidth / aspect : cardHeight

    // The shadow and the masked face kept as one texture: drawn directly, a scrolled frame blurred
    // nothing but still drew the shadow and ran the mask over the face of every card. It takes in
    // the shadow's reach around the card, its blur's half-width of 4 px and the hundredth below.
    WholePixelTexture {
        id: texture
        readonly property real frameWidth: isNaN(root.cardWidth) ? root.width : root.cardWidth
        readonly property real frameHeight: isNaN(root.cardHeight) ? root.height : root.cardHeight
        readonly property real reach: 5
        readonly property rect frameBox: centredIn(root.width, root.height, frameWidth, frameHeight)
        area: Qt.rect(frameBox.x - reach, frameBox.y - reach, frameWidth + 2 * reach, frameHeight + 2 * reach)

        Item {
            id: frame
            x: texture.inside.x + texture.reach
            y: texture.inside.y + texture.reach
            width: texture.frameWidth
            height: texture.frameHeight

            Rectangle {
                id: shape
                anchors.centerIn: parent
                width: face.width
                height: face.height
                radius: 20
                color: "white"
                visible: false
            }
            DropShadow {
                anchors.fill: shape
                source: shape
                radius: 4
                samples: 9
                spread: 0.5
                verticalOffset: 0.01
                color: Qt.rgba(0, 0, 0, 0.05)
                // Blurred once into a texture: uncached, every frame of a scrolled grid ran the
                // blur's last pass over each card again.
                cached: true
            }
            CardElementsFace {
                id: face
                anchors.centerIn: parent
                width: Math.min(frame.width, frame.height * root.aspect)
                height: width / root.aspect
                plant: root.plant
                design: "trading"
                logLayout: true
                layer.enabled: true
                layer.effect: OpacityMask { maskSource: shape }
            }
        }
    }
}
