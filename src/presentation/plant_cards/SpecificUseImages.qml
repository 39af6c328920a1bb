// The plant's specific use pictograms in their table's order.
import QtQuick
import Hortana.PlantCards

UseIconRow {
    id: root
    objectName: "specificUseImages"

    property var plant: ({})
    property alias size: root.iconSize

    PlantView { id: view; plant: root.plant }
    icons: view.values.specificIcons || []
    spacing: 4
}
