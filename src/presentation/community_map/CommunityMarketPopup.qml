// The market entries at a place as market entry cards in the map's order; a tap on a card
// closes the dialog and opens that entry's page.
import QtQuick
import QtQuick.Controls
import Hortana.Market
import Hortana.CommunityMap

CommunityMapListDialog {
    id: dialog
    objectName: "communityMarketPopup"

    // Entry values (marketEntryValues).
    property var entries: []

    title: qsTr("tMARKET_POPUP_TITLE")
    listContentHeight: list.contentHeight

    ListView {
        id: list
        objectName: "communityMarketEntries"
        anchors.fill: parent
        model: dialog.entries
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: MarketEntryCard {
            width: ListView.view.width
            entry: modelData
            // The card opens the entry's page itself; the dialog does not stay beneath it.
            onClicked: dialog.close()
        }
    }
}
