// One rating category's pictogram with its whole value (or "?") on it in the value's
// colour, outlined in black; tappable in the rating editor.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails

IconWithRating {
    id: root
    objectName: "ratingIcon_" + category

    // "edibility", "medicinal" or "other_use": also the key of its label and tooltip.
    property string category
    // A rating value, or undefined for none.
    property var value
    property bool tappable: false
    signal tapped()

    readonly property var pictures: ({
        "edibility": "assets/images/mouth.png",
        "medicinal": "assets/images/heart.png",
        "other_use": "assets/images/hands.png"
    })
    readonly property string valueText: RatingScale.valueText(root.value)

    picture: pictures[category] || ""
    size: 400
    iconFactor: 1
    tooltipKey: category
    Accessible.name: qsTr(category)
    ratingItem: OutlinedText {
        objectName: "ratingValue_" + root.category
        anchors.centerIn: parent
        text: root.valueText
        color: RatingScale.colorForValue(root.value)
        outlineColor: "black"
        offset: 2
        font.pixelSize: 26
        font.weight: 700
    }

    TapHandler {
        enabled: root.tappable
        onTapped: root.tapped()
    }
}
