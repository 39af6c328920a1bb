// Public gardens as community garden cards stacked one below the other.
import QtQuick
import QtQuick.Controls

ListView {
    id: list
    objectName: "communityGardenList"

    // Card values of the gardens, in order.
    property var gardens: []

    clip: true
    model: gardens
    topMargin: 8
    bottomMargin: 8
    spacing: 16
    ScrollBar.vertical: ScrollBar {}
    delegate: Item {
        width: list.width
        implicitHeight: card.height
        CommunityGardenCard {
            id: card
            x: 12
            garden: modelData
        }
    }
}
