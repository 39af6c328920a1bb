// The plant's medicine use pictograms in their table's order.
import QtQuick
import Hortana.PlantCards

UseIconRow {
    id: root
    objectName: "medicineUseImages"

    property var plant: ({})
    property alias size: root.iconSize

    PlantView { id: view; plant: root.plant }
    icons: view.values.medicineIcons || []
    spacing: 4
}
