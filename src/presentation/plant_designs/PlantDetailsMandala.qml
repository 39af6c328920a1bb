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

    Item {
        id: card
        objectName: "mandalaCard"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.aspect)
        height: width / root.aspect
        clip: true
        // Both faces in one texture, the scaled one drawn into it at full sharpness.
        layer.enabled: true
        layer.smooth: true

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
