// A catalogue plant on a square cap front: the front artwork with a coloured band for each
// landscape it grows in, and around the centre its layer, name, age, size, pollinators,
// forage values and four ratings. Display only: it reacts to nothing but tooltips.
import QtQuick
import Hortana.PlantDesigns

Item {
    id: root
    objectName: "plantDetailsCapFront"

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
        design: "cap"
    }
}
