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

    CardElementsFace {
        id: face
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.aspect)
        height: width / root.aspect
        plant: root.plant
        design: "hortana"
        // Kept as one texture, this face scrolled far slower in the card grid's frame-time
        // measurement (a redraw of the texture on nearly every frame): drawn directly.
        cached: false
    }
}
