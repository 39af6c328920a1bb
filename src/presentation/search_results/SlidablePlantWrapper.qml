// A result card with swipe actions. Dragged towards the end it shows the favourite
// action (half the card's width); dragged towards the start, "add to garden" (the sheet)
// and the express add (full width). A right click or the menu key offers the same.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantDetails
import Hortana.SearchResults

BareSwipeDelegate {
    id: wrapper
    objectName: "slidablePlant"

    // The result rows and the row whose plant this shows, and, as the default children, its
    // card. The plant becomes a map only when an action takes it, not for every row made.
    property SearchResultsModel rows: null
    property int rowIndex: -1
    default property alias card: holder.data
    readonly property var plantId: rows && rows.revision >= 0 ? rows.plantIdAt(rowIndex) : undefined
    function plant() {
        return rows ? rows.plantAt(rowIndex) : ({})
    }
    // Asked by the favourite pane and the menu, which follow the favourites while they exist:
    // most rows never show either.
    function isFavorite() {
        PlantFavorites.revision
        return plantId !== undefined ? PlantFavorites.isFavorite(plantId) : false
    }
    // Made with the first card, so the no-garden message's action always finds it.
    readonly property var sheets: ResultSheets
    readonly property color paneColor: Material.accent
    readonly property color paneForeground: "white"

    implicitHeight: holder.childrenRect.height
    // The card lies 8 px below the row's top, where the style's delegate always put it.
    verticalPadding: 8

    // Shows the favourite pane ("start") or the garden pane, as a slide does.
    function reveal(side) {
        swipe.open(side === "start" ? SwipeDelegate.Left : SwipeDelegate.Right)
    }
    function toggleFavorite() {
        PlantFavorites.toggle(wrapper.plant())
        swipe.close()
    }
    function openSheet() {
        swipe.close()
        ResultSheets.openAddToGarden(wrapper, wrapper.plant())
    }
    function expressAdd() {
        swipe.close()
        const refused = ResultActions.expressAdd(wrapper.plant())
        if (refused !== "" && refused !== "tNOGARDENS_INFO")
            SnackBars.show(qsTr(refused), "error")
    }

    contentItem: Item {
        id: holder
        implicitHeight: childrenRect.height
    }

    component PaneAction: Rectangle {
        id: action
        property string glyph
        property string label
        property color foreground
        signal pressed()
        height: parent ? parent.height : 0
        Column {
            anchors.centerIn: parent
            spacing: 4
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: "Material Icons"
                font.pixelSize: 24
                text: action.glyph
                color: action.foreground
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, action.width - 8)
                text: action.label
                color: action.foreground
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
        }
        SwipeDelegate.onClicked: action.pressed()
    }

    swipe.left: PaneAction {
        objectName: "favoriteSwipeAction"
        readonly property bool favorite: wrapper.isFavorite()
        width: wrapper.width * 0.5
        height: wrapper.height
        color: wrapper.paneColor
        glyph: favorite ? "favorite" : "favorite_border"
        label: favorite ? qsTr("tREMOVEFAVORITE") : qsTr("tADDFAVORITE")
        foreground: favorite ? Material.color(Material.Red) : wrapper.paneForeground
        onPressed: wrapper.toggleFavorite()
    }
    swipe.right: Row {
        width: wrapper.width
        height: wrapper.height
        anchors.right: parent ? parent.right : undefined
        PaneAction {
            objectName: "addToGardenSwipeAction"
            width: parent.width / 2
            color: wrapper.paneColor
            glyph: "home"
            label: qsTr("tADDTOGARDENSHORT")
            foreground: wrapper.paneForeground
            onPressed: wrapper.openSheet()
        }
        PaneAction {
            objectName: "expressAddSwipeAction"
            width: parent.width / 2
            color: Material.color(Material.Orange, Material.Shade400)
            glyph: "bolt"
            label: qsTr("tEXPRESS_ADD")
            foreground: "white"
            onPressed: wrapper.expressAdd()
        }
    }

    // Scrolling the list closes an open pane. The list is the one of the loader the row is shown
    // in (the row is not the list's delegate, so it has no ListView.view of its own), watched
    // only while a pane is open: most rows are never slid.
    property Flickable watchedList: null
    function closeOnScroll() {
        wrapper.swipe.close()
    }
    function watchList(list) {
        if (watchedList)
            watchedList.movementStarted.disconnect(closeOnScroll)
        watchedList = list
        if (list)
            list.movementStarted.connect(closeOnScroll)
    }
    swipe.onOpened: watchList(parent && parent.view ? parent.view : null)
    swipe.onClosed: watchList(null)
    Component.onDestruction: watchList(null)

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: wrapper.popupMenu()
    }
    Keys.onMenuPressed: wrapper.popupMenu()

    // A menu with its items costs a list row more than its card does, and few rows are
    // ever asked for one: each row makes its own on the first request and keeps it.
    property Menu menu: null
    function popupMenu() {
        if (!menu)
            menu = menuComponent.createObject(wrapper)
        menu.popup()
    }
    Component {
        id: menuComponent
        Menu {
            objectName: "slidablePlantMenu"
            MenuItem {
                text: wrapper.isFavorite() ? qsTr("tREMOVEFAVORITE") : qsTr("tADDFAVORITE")
                onTriggered: wrapper.toggleFavorite()
            }
            MenuItem { text: qsTr("tADDTOGARDENSHORT"); onTriggered: wrapper.openSheet() }
            MenuItem { text: qsTr("tEXPRESS_ADD"); onTriggered: wrapper.expressAdd() }
        }
    }
}
