// One result pane: the matching plants of its source as a list. The result cards of the
// plant details are not part of the app yet; until they are, each plant shows as a
// plain card with its photo, names and height.
import QtQuick
import Hortana.SearchResults
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Item {
    id: pane

    // "plants", "favorites" or "gardens".
    property alias source: results.source
    readonly property alias count: results.count

    SearchResultsModel { id: results }

    ListView {
        id: list
        objectName: pane.objectName + "List"
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        clip: true
        model: results
        ScrollBar.vertical: ScrollBar {}
        delegate: ResultStandInCard {
            width: list.width
        }
    }
    Column {
        anchors.centerIn: parent
        visible: results.count === 0 && !results.loading
        spacing: 8
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "Material Icons"
            font.pixelSize: 48
            text: "search_off"
            color: Material.hintTextColor
        }
        Label {
            objectName: pane.objectName + "Empty"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("tNO_PLANTS_FOUND")
            color: Material.hintTextColor
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: results.loading && results.count === 0
        visible: running
    }
}
