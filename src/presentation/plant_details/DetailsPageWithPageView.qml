// The details of a list of plants, one page per plant, swiped (or Left/Right keys) from
// plant to plant. Only the page on screen exists, so only it loads and earns its reward;
// only the first page shown opens on the comments when asked.
import QtQuick
import QtQuick.Controls
import Hortana.PlantDetails

FocusScope {
    id: root
    objectName: "detailsPageWithPageView"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    // The plants' maps, or a long result list's rows (count and rowAt), read as pages show them.
    readonly property var plants: routeArgs.plants || []
    readonly property bool readsRows: plants.rowAt !== undefined
    readonly property int plantCount: readsRows ? plants.count : plants.length
    readonly property int currentPlantIndex: routeArgs.currentPlantIndex || 0
    readonly property bool scrollToComments: routeArgs.scrollToComments === true
    readonly property alias pager: pager

    focus: true
    Keys.onLeftPressed: pager.decrementCurrentIndex()
    Keys.onRightPressed: pager.incrementCurrentIndex()
    Component.onCompleted: forceActiveFocus()

    ListView {
        id: pager
        objectName: "detailsPager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        interactive: count > 1
        model: root.plantCount
        currentIndex: root.currentPlantIndex
        Component.onCompleted: positionViewAtIndex(root.currentPlantIndex, ListView.Beginning)
        delegate: DetailsPage {
            required property int index
            width: pager.width
            height: pager.height
            plant: root.readsRows ? root.plants.rowAt(index) : root.plants[index]
            scrollToComments: root.scrollToComments && index === root.currentPlantIndex
            shown: ListView.isCurrentItem
        }
    }
}
