// The home page's block of the two newest market entries (blocked authors left out), loaded
// when shown and again after every return online; offline it says so, else "no entries".
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Market

Item {
    id: block
    objectName: "topTwoMarketEntries"
    readonly property alias model: latest
    readonly property bool loading: latest.status === "loading"
    readonly property bool hasEntries: latest.status === "loaded" && latest.count > 0

    implicitHeight: hasEntries ? cards.implicitHeight : loading ? 80 : Math.max(offline.implicitHeight, none.implicitHeight) + 24

    MarketEntriesModel {
        id: latest
        source: "latest"
    }
    Component.onCompleted: latest.load()
    RefreshOnReconnect { onReconnected: latest.load() }

    BusyIndicator {
        objectName: "topTwoMarketEntriesLoading"
        anchors.centerIn: parent
        running: block.loading
        visible: running
    }
    Column {
        id: cards
        width: parent.width
        spacing: 8
        visible: block.hasEntries
        Repeater {
            model: latest
            delegate: MarketEntryCardShort {
                width: cards.width
                entry: model.entry
            }
        }
    }
    OfflinePlaceholder {
        id: offline
        anchors.centerIn: parent
        width: parent.width - 16
        messageKey: "tOFFLINE_NO_MARKET"
        visible: !block.loading && !block.hasEntries && !Connectivity.online
    }
    Label {
        id: none
        objectName: "topTwoMarketEntriesNone"
        anchors.centerIn: parent
        text: qsTr("tNO_ENTRIES")
        visible: !block.loading && !block.hasEntries && Connectivity.online
    }
}
