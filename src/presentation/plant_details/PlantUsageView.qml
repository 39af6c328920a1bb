// The usage tab: the plant's edible, medicinal and other uses with their pictograms and
// texts, and its hazards.
import QtQuick
import QtQuick.Controls
import Hortana.PlantCards
import Hortana.PlantDetails

Column {
    id: root
    objectName: "plantUsageView"

    property var plant: ({})
    PlantView { id: view; plant: root.plant }
    readonly property var values: view.values

    spacing: 5
    InfoCard {
        titleKey: "tEDIBLETEXT"
        text: root.values.edibleText
        pictures: Component { EdiblePartImages { plant: root.plant; size: 70 } }
    }
    InfoCard {
        titleKey: "tMEDICINALUSE"
        text: root.values.medicineText
        pictures: Component { MedicineUseImages { plant: root.plant; size: 70 } }
    }
    InfoCard {
        titleKey: "tOTHERUSE"
        text: root.values.otherText
        pictures: Component { OtherUseImages { plant: root.plant; size: 70 } }
    }
    InfoCard {
        titleKey: "tHAZARDS"
        text: root.values.hazards
    }
}
