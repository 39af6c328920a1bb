// A garden's four average use ratings (edible, medicinal, other use, overall), each as a
// pictogram with its rounded value and a tooltip.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics

RowLayout {
    id: row

    property GardenPlantSet gardenPlants
    property real size: 400
    // The pollinator values after the ratings, as the garden list shows them.
    property bool withPollinators: false
    readonly property var averages: (gardenPlants ? gardenPlants.count : 0, GardenRatings.averages(gardenPlants))

    Repeater {
        model: [
            {word: "edible", picture: "assets/images/mouth.png"},
            {word: "medicinal", picture: "assets/images/heart.png"},
            {word: "other", picture: "assets/images/hands.png"},
            {word: "overall", picture: "assets/images/star.png"}
        ]
        IconWithRating {
            objectName: "rating_" + modelData.word
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            picture: modelData.picture
            rating: Number(row.averages[modelData.word]).toFixed(0)
            tooltipKey: GardenRatings.tooltipKey(modelData.word)
            size: row.size
        }
    }
    Label {
        objectName: "ratingPollinators"
        visible: row.withPollinators
        Layout.alignment: Qt.AlignHCenter
        color: "#F9A825"
        font.bold: true
        text: Number(row.averages.nectar).toFixed(1) + "N & " + Number(row.averages.pollen).toFixed(1) + "P"
    }
}
