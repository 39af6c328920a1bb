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
        // Drawn directly until kept as one texture it measures faster in the card grid's
        // frame times: its one such run was far slower, and it has runs of slow frames
        // without the texture too, whose cause is still open.
        cached: false
    }
}
