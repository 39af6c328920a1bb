// The plant's edible parts and uses in table order, its raw mark and its poison marks.
import QtQuick
import Hortana.PlantCards

UseIconRow {
    id: root
    objectName: "ediblePartImages"

    property var plant: ({})
    property alias size: root.iconSize

    PlantView { id: view; plant: root.plant }
    icons: view.values.edibleIcons || []
    spacing: 8
}
