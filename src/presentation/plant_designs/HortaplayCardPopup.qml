// A catalogue plant as a Hortaplay playing card: over its hardiness zones' colours, its
// picture, name and some seventy symbols, figures and short texts, each with a tooltip.
// Display only. Sized by the window: the largest 3 : 5 card inside a box 0.8 of the
// window's width and 0.6 of its height.
import QtQuick
import Hortana.PlantDesigns

Item {
    id: popup
    objectName: "hortaplayCardPopup"

    // The plant's map form.
    property var plant: ({})
    readonly property real aspect: 0.6
    readonly property real boxWidth: 0.8 * Window.width
    readonly property real boxHeight: 0.6 * Window.height
    readonly property real cardWidth: Math.max(0, Math.min(boxWidth, boxHeight * aspect))
    readonly property alias face: face

    implicitWidth: cardWidth
    implicitHeight: cardWidth / aspect

    CardElementsFace {
        id: face
        anchors.centerIn: parent
        width: popup.cardWidth
        height: popup.cardWidth / popup.aspect
        plant: popup.plant
        design: "hortaplay"
        // Items set beyond the card's edge (the sun, the age) show whole: nothing is cut off,
        // so the face is neither clipped nor kept as one texture of its own size.
        clipsAtEdge: false
        cached: false
    }
}
