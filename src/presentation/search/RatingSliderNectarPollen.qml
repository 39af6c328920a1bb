// A nectar or pollen rating range, 0 to 5 in the forms, in amber.
import QtQuick
import Hortana.Search

RatingSlider {
    min: 0
    max: 5
    colour: "#FFC107"
    imagePath: "assets/images/pollinatorBee.png"
}
