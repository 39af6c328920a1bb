// The details page's quick actions: comments, shop, next design, gallery, add to garden and
// favourite. A bar across the top in portrait, a column on the right in landscape; labels
// under the icons only in landscape at least 480 high, tooltips otherwise. It fades out
// (and takes no taps) while the frame's primary scroll view is scrolled down.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails

Rectangle {
    id: root
    objectName: "functionalToolbar"

    property var plant: ({})
    // The details body (for the comments jump).
    property Item tabs: null
    // The frame's primary scroll view, when it has one; the details body scrolls on its own.
    property Flickable primaryScroll: null
    property bool landscape: false
    readonly property bool showLabels: landscape && (Window.window ? Window.window.height >= 480 : false)
    property bool shownByScroll: true
    signal addToGardenRequested()

    PlantView { id: view; plant: root.plant }
    readonly property bool favorite: { PlantFavorites.revision; return PlantFavorites.isFavorite(view.values.plantId || 0) }

    Connections {
        target: root.primaryScroll
        function onContentYChanged() {
            const y = root.primaryScroll.contentY
            root.shownByScroll = !isNaN(y) && y <= 0
        }
    }

    color: Material.primary
    opacity: shownByScroll ? 1 : 0
    enabled: shownByScroll
    Behavior on opacity { NumberAnimation { duration: 300 } }

    // Fixed for the toolbar's life; the favourite's look follows `favorite` in its delegate.
    // A new list would replace the buttons, and a layout of this Qt may still read a button
    // a new list has just destroyed when its size changes before its next polish.
    readonly property var actions: [
        { name: "comments", icon: "comment", key: "tCOMMENTS" },
        { name: "shop", icon: "shopping_cart", key: "tBUY_ONLINE" },
        { name: "design", icon: "design_services", key: "tDESIGN" },
        { name: "gallery", icon: "photo_library", key: "tGALLERY" },
        { name: "garden", icon: "nature", key: "tADD_TO_GARDEN" },
        { name: "favorite", icon: "favorite_border", key: "tADDFAVORITE" }
    ]

    // The card changes above the tabs: scrolled down to them, it would change unseen.
    function showCard() {
        if (root.tabs && root.tabs.scrollToTop)
            root.tabs.scrollToTop()
    }
    function run(name) {
        const latin = view.values.nameLatin || ""
        const id = view.values.plantId || 0
        if (name === "comments") {
            if (root.tabs)
                root.tabs.jumpToCommentsTab()
        } else if (name === "shop") {
            PlantDetailsActions.track("open-plantshop-link", { plant_id: id, plant_name: latin })
            SafeLinks.open(PlantLinks.shopSearch(latin))
        } else if (name === "design") {
            const next = CardDesigns.cycleDesign()
            PlantDetailsActions.track("change-design", { design: CardDesigns.name(next) })
            root.showCard()
        } else if (name === "gallery") {
            CardDesigns.changeActiveDesign(CardDesigns.PhotoBlossomF)
            root.showCard()
        } else if (name === "garden") {
            PlantDetailsActions.track("add_to_garden_bottom_sheet", { plant_id: id, plant_name: latin })
            root.addToGardenRequested()
        } else if (name === "favorite") {
            PlantFavorites.toggle(root.plant)
        }
    }

    GridLayout {
        anchors.fill: parent
        anchors.bottomMargin: root.landscape ? 0 : 7
        flow: root.landscape ? GridLayout.TopToBottom : GridLayout.LeftToRight
        rows: root.landscape ? 6 : 1
        columns: root.landscape ? 1 : 6
        rowSpacing: 0
        columnSpacing: 0
        Repeater {
            model: root.actions // fixed for the layout's life
            delegate: Item {
                id: toolbarAction
                required property var modelData
                readonly property bool favoriteShown: modelData.name === "favorite" && root.favorite
                readonly property string icon: favoriteShown ? "favorite" : modelData.icon
                readonly property string key: favoriteShown ? "tREMOVEFAVORITE" : modelData.key
                Layout.fillWidth: true
                Layout.fillHeight: true
                objectName: "toolbarAction_" + modelData.name
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    ToolButton {
                        id: button
                        objectName: "toolbarButton_" + modelData.name
                        anchors.horizontalCenter: parent.horizontalCenter
                        implicitHeight: root.landscape ? 40 : 35
                        font.family: "Material Icons"
                        font.pixelSize: 22
                        font.capitalization: Font.MixedCase
                        text: toolbarAction.icon
                        Material.foreground: toolbarAction.favoriteShown ? "#FF5252" : "white"
                        ToolTip.visible: !root.showLabels && hovered
                        ToolTip.text: qsTr(toolbarAction.key)
                        ToolTip.delay: 400
                        onClicked: root.run(modelData.name)
                    }
                    Label {
                        objectName: "toolbarLabel_" + modelData.name
                        visible: root.showLabels
                        width: 54
                        text: qsTr(toolbarAction.key)
                        color: "white"
                        font.pixelSize: 10
                        lineHeight: 1.05
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
