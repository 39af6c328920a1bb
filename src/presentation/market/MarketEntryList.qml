// One tab of the market or events page: its list of entries under the page's filters, or
// why there is none ("no entries", "no matching entries", or the load's error in this tab).
import QtQuick
import QtQuick.Controls
import Hortana.Market

Item {
    id: tab
    property alias source: entries.source
    property alias category: entries.category
    property alias postalCode: entries.postalCode
    readonly property alias model: entries

    MarketEntriesModel { id: entries }
    Component.onCompleted: entries.load()

    BusyIndicator {
        anchors.centerIn: parent
        running: entries.status === "loading"
        visible: running
    }
    Label {
        objectName: "marketListStatus_" + tab.source
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        visible: text !== ""
        text: entries.status === "error" ? "Fehler: " + entries.errorText
              : entries.status !== "loaded" ? ""
              : entries.loadedCount === 0 ? qsTr("tNO_ENTRIES")
              : entries.count === 0 ? qsTr("tNO_MATCHING_ENTRIES") : ""
    }
    ListView {
        objectName: "marketList_" + tab.source
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        clip: true
        visible: entries.status === "loaded"
        model: entries
        delegate: MarketEntryCard {
            width: ListView.view.width
            entry: model.entry
        }
        ScrollBar.vertical: ScrollBar {}
    }
}
