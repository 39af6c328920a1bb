// Stand-in for the plant search's use cards: the plant's edible, medicinal and other-use
// ratings as text, until the search feature builds its cards.
import QtQuick
import QtQuick.Controls

Column {
    id: usage
    objectName: "plantUsage"
    // The catalogue plant's map form.
    property var plant: ({})
    spacing: 4
    Repeater {
        model: [
            {key: "tEDIBLE", value: usage.plant.edibility_rating_zd},
            {key: "tMEDICINAL", value: usage.plant.medicinal_rating_zd},
            {key: "tOTHER_USES", value: usage.plant.otheruses_rating_zd}
        ]
        Label {
            padding: 4
            text: qsTr(modelData.key) + ": " + (modelData.value !== undefined && modelData.value !== null ? modelData.value : "–")
        }
    }
}
