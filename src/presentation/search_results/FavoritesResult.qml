// The user's favourite plants that match the search filter, in the layout the result
// options choose; the grid is pinched to change its columns. Also a page of its own.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.SearchResults

Item {
    id: root
    objectName: "favoritesResult"

    // Always shows the filtered favourites; every creator says so.
    property bool applyFilter: true
    // As a routed page.
    property string routeName
    property var routeArgs: ({})
    property string routePath

    PlantResults {
        id: plants
        objectName: root.objectName + "Plants"
        anchors.fill: parent
        source: "favorites"
        zoomableGrid: true
        showFiltered: false
        visible: !empty.visible
    }

    // No favourite to show (none marked, or none that matches the search): says so and how
    // one is marked, instead of a blank pane.
    Column {
        id: empty
        objectName: "favoritesResultEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        visible: plants.results.count === 0 && plants.results.status !== "loading"
                 && plants.results.status !== "failure"
        spacing: 12
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "Material Icons"
            font.pixelSize: 48
            text: "favorite_border"
            color: Material.hintTextColor
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("tNO_FAVORITES_FOUND")
        }
    }
}
