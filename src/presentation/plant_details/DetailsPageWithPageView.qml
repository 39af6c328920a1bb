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
        // Set once the view stands at the opened plant.
        property bool opened: false
        Component.onCompleted: {
            positionViewAtIndex(root.currentPlantIndex, ListView.Beginning)
            opened = true
        }
        // Before it stands at the opened plant, the view lays out the pages from the list's
        // start up to it: only the current page and the pages on screen after that are made,
        // not those passed on the way (opened at the third plant, four pages were made for one
        // shown).
        delegate: Item {
            id: slot
            required property int index
            readonly property bool onScreen: x + width > pager.contentX + 0.5 && x < pager.contentX + pager.width - 0.5
            readonly property var plant: page.item ? page.item.plant : undefined
            width: pager.width
            height: pager.height
            Loader {
                id: page
                anchors.fill: parent
                active: slot.index === pager.currentIndex || (pager.opened && slot.onScreen)
                sourceComponent: DetailsPage {
                    plant: root.readsRows ? root.plants.rowAt(slot.index) : root.plants[slot.index]
                    scrollToComments: root.scrollToComments && slot.index === root.currentPlantIndex
                    shown: slot.ListView.isCurrentItem
                }
            }
        }
    }
}
