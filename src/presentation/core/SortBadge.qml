// A plant card's corner badge for the property the result list is sorted by:
// the pictogram filling a 50-pixel box, the value printed over it.
import QtQuick
import Hortana.Core

Item {
    id: badge
    objectName: "sortBadge"

    // The plant's catalogue row and the sort category's stored name.
    property var plant: ({})
    property string category

    readonly property var content: SortBadges.forPlant(plant, category)

    width: 50
    height: 50
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: 4
    anchors.bottomMargin: 4

    IconWithRating {
        objectName: "sortBadgeIcon"
        anchors.fill: parent
        picture: badge.content.picture
        rating: badge.content.rating
        tooltipKey: ""
        size: 400
        iconFactor: 50
    }
}
