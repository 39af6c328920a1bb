// A catalogue plant around a ring calendar: its hardiness zones as a dome over the middle,
// light, moisture, leaf, shade, roots, soil, pollination, growth rate and pH in the centre,
// and the season phases of blossom and fruit around the ring. Display only: it reacts to
// nothing but tooltips.
import QtQuick
import Hortana.PlantDesigns

Item {
    id: root
    objectName: "plantDetailsCircle"

    // The plant's map form.
    property var plant: ({})
    readonly property real aspect: 1
    readonly property alias face: face

    implicitWidth: 360
    implicitHeight: implicitWidth

    CardElementsFace {
        id: face
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        plant: root.plant
        design: "circle"
    }
}
