// The overall rating range, 0 to 33 in the forms, in the accent colour.
import QtQuick
import Hortana.Search

RatingSlider {
    objectName: "overallRatingSlider"
    min: 0
    max: 33
    imagePath: "assets/images/star.png"
}
