// The plant's other-use pictograms in their table's order.
import QtQuick
import Hortana.PlantCards

UseIconRow {
    id: root
    objectName: "otherUseImages"

    property var plant: ({})
    property alias size: root.iconSize

    PlantView { id: view; plant: root.plant }
    icons: view.values.otherIcons || []
    spacing: 4
}
