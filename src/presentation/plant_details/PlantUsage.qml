// A plant's uses: its edible, medicinal and other uses with their part pictures and
// ratings, and its hazards (behind a blank line, so they open on demand), 5 px apart.
import QtQuick
import QtQuick.Controls
import Hortana.PlantCards
import Hortana.PlantDetails

Column {
    id: root
    objectName: "plantUsage"

    // The catalogue plant's map form.
    property var plant: ({})
    PlantView { id: view; plant: root.plant }
    readonly property var values: view.values

    // A whole-number rating as text, empty when the plant has none.
    function ratingText(value) {
        return value === undefined || value === null || value === "" ? "" : String(Math.round(Number(value)))
    }
    function textOrEmpty(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    spacing: 5
    InfoCard {
        objectName: "edibleCard"
        titleKey: "tEDIBLETEXT"
        text: root.textOrEmpty(root.values.edibleText)
        pictures: Component { EdiblePartImages { plant: root.plant; size: 70 } }
        ratingImage: "assets/images/mouth.png"
        ratingValue: root.ratingText(root.plant.edibility_rating_zd)
    }
    InfoCard {
        objectName: "medicinalCard"
        titleKey: "tMEDICINALUSE"
        text: root.textOrEmpty(root.values.medicineText)
        pictures: Component { MedicineUseImages { plant: root.plant; size: 70 } }
        ratingImage: "assets/images/heart.png"
        ratingValue: root.ratingText(root.plant.medicine_rating_zd)
    }
    InfoCard {
        objectName: "otherUseCard"
        titleKey: "tOTHERUSE"
        text: root.textOrEmpty(root.values.otherText)
        pictures: Component { OtherUseImages { plant: root.plant; size: 70 } }
        ratingImage: "assets/images/hands.png"
        ratingValue: root.ratingText(root.plant.otheruse_rating_zd)
    }
    InfoCard {
        objectName: "hazardsCard"
        titleKey: "tHAZARDS"
        // Behind a blank line, so they open on demand; none: no link to an empty text.
        text: root.textOrEmpty(root.values.hazards).trim() !== "" ? "\n\n" + root.values.hazards : undefined
        ratingImage: "assets/icons/g-poison4a.png"
        ratingValue: root.textOrEmpty(root.plant.poison_parts)
    }
}
