// A catalogue plant on the trading card's face, where a tap on one of eighteen elements
// reports the field it shows, so that a host can open that field's editor.
import QtQuick
import Hortana.PlantDesigns

Item {
    id: root
    objectName: "plantDetailsHPCard"

    // The plant's map form.
    property var plant: ({})
    // The card's box; the face keeps its ratio inside whatever space it gets.
    property real cardHeight: 800
    property real cardWidth: 800 * 5 / 7
    readonly property real aspect: cardWidth / cardHeight
    readonly property alias face: face

    // Once per tap on an element that has a key.
    signal fieldTap(string key)

    implicitWidth: cardWidth
    implicitHeight: cardHeight

    CardElementsFace {
        id: face
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.aspect)
        height: width / root.aspect
        plant: root.plant
        design: "editable"
        logLayout: true
        onFieldTap: key => root.fieldTap(key)
    }
}
