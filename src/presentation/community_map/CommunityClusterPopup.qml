// The gardens of a cluster as community garden cards, those marked "private" left out: a grid
// of cells at most 320 wide and 200 high, 8 apart, when the list area is 520 wide or more,
// else one column. `title` is the text the map hands over. A card's tap opens the garden's popup over the dialog.
import QtQuick
import QtQuick.Controls
import Hortana.Community
import Hortana.CommunityMap

CommunityMapListDialog {
    id: dialog
    objectName: "communityClusterPopup"

    // The card values of the kept gardens (CommunityMapModel.clusterCards).
    property var gardens: []

    readonly property bool grid: listWidth >= 520
    readonly property int columns: grid ? Math.ceil((listWidth + 8) / (320 + 8)) : 1
    readonly property real cellWidth: grid ? (listWidth - 8 * (columns - 1)) / columns : listWidth
    readonly property real cellHeight: 200

    listContentHeight: cards.contentHeight

    GridView {
        id: cards
        objectName: "communityClusterCards"
        // Each cell carries its 8 px gap on the right: the last column's gap lies past the edge.
        width: parent.width + (dialog.grid ? 8 : 0)
        height: parent.height
        model: dialog.gardens
        cellWidth: dialog.cellWidth + (dialog.grid ? 8 : 0)
        cellHeight: dialog.cellHeight + 8
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            width: dialog.cellWidth
            height: dialog.cellHeight
            CommunityGardenCard {
                anchors.centerIn: parent
                garden: modelData
                // The card has a fixed size; a narrower cell shows it smaller.
                scale: Math.min(1, parent.width / width, parent.height / height)
            }
        }
    }
}
