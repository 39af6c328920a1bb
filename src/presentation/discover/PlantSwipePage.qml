// Discovering plants one card at a time: a swipe to the right likes the plant (or adds it
// to the page's garden), to the left skips it; the Left and Right keys and the buttons do
// the same. A pull-up panel shows the top plant's details; the page closes itself once the
// last plant is on top.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Garden
import Hortana.GardenPlant
import Hortana.Neighbours
import Hortana.SearchResults
import Hortana.Discover
import Hortana.PlantDetails as Details

Page {
    id: page
    objectName: "plantSwipePage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias pageModel: swipe
    readonly property real screenHeight: height + (header ? header.height : 0)
    readonly property real cardAreaHeight: Math.max(120, screenHeight - 0.23 * screenHeight - 100)
    readonly property bool landscape: width > screenHeight
    // The photo upload is offered once it is there.
    readonly property url uploadDialog: ComponentSlots.url("Discover", "AdminPlantImageUploadDialog")

    PlantSwipePageModel {
        id: swipe
        garden: page.routeArgs.garden || ({})
        onCloseRequested: {
            if (AppRoot.router && AppRoot.router.topRouteName === "PlantSwipeRoute")
                AppRoot.router.popPage()
        }
        onAddDialogRequested: options => {
            options.onSave = function (gardenPlant) {}
            PlantDetailsModal.openAddPlantDetailsModalGuarded(page, options, null)
        }
    }
    Component.onCompleted: {
        swipe.start()
        forceActiveFocus()
    }
    focus: true
    Keys.onLeftPressed: swipe.swipeTop("left")
    Keys.onRightPressed: swipe.swipeTop("right")

    function openSettings() {
        if (swipe.addHelper)
            Dialogs.open(settingsSheet, page, {helper: swipe.addHelper})
    }
    function openMore() {
        const plant = swipe.topPlant
        const sheet = Dialogs.open(moreSheet, page, {plant: plant,
                                                     photoUpload: swipe.admin && page.uploadDialog.toString() !== ""})
        if (!sheet)
            return
        sheet.adminUploadChosen.connect(() => page.openUpload(plant))
        sheet.shareRequested.connect(() => Dialogs.open(shareSheet, page, {plant: plant}))
        sheet.addToGardenRequested.connect(() => ResultSheets.openAddToGarden(page, plant))
    }
    function openUpload(plant) {
        if (page.uploadDialog.toString() === "")
            return
        const component = Qt.createComponent(page.uploadDialog)
        if (component.status === Component.Ready)
            Dialogs.open(component, page, {plant: plant})
        else
            console.warn("❌ The photo upload cannot be made:", component.errorString())
    }

    Component { id: settingsSheet; PlantSwipeSettings {} }
    Component { id: moreSheet; Details.DetailsPageBottomSheet {} }
    Component { id: shareSheet; Details.PlantShareSheet {} }

    header: ToolBar {
        objectName: "plantSwipeAppBar"
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "plantSwipeBack" }
            Column {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Label {
                    objectName: "plantSwipeTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr(swipe.titleKey)
                    font.pixelSize: 20
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "plantSwipeLatin"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: swipe.count > 0 && swipe.topLatinName !== ""
                    text: swipe.topLatinName
                    font.italic: true
                    font.pixelSize: 15
                    color: "#FFF8E1"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            ToolButton {
                objectName: "plantSwipeSettingsButton"
                visible: !swipe.browseMode && swipe.count > 0
                text: "tune"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tPLANT_DEFAULT_SETTINGS")
                onClicked: page.openSettings()
            }
            ToolButton {
                objectName: "plantSwipeMore"
                visible: swipe.count > 0
                text: "more_vert"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: page.openMore()
            }
        }
    }

    BusyIndicator {
        objectName: "plantSwipeLoading"
        anchors.centerIn: parent
        running: swipe.loading
        visible: running
        Material.accent: Material.Green
    }
    Label {
        objectName: "plantSwipeEmpty"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: swipe.noPlants
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("tNO_RECOMMENDED_PLANTS")
        font.pixelSize: 16
    }

    SwipeCardStack {
        id: cards
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: page.cardAreaHeight
        visible: swipe.count > 0
        controller: swipe.stack
        count: swipe.count
        rightText: swipe.browseMode ? qsTr("tLIKE") : qsTr("tADD_TO_GARDEN")
        leftText: qsTr("tSKIP")
        labelBackground: page.Material.background
        cardDelegate: Component {
            Item {
                id: cardItem
                readonly property int cardIndex: parent ? parent.cardIndex : -1
                readonly property var plant: swipe.plantAt(cardIndex)
                objectName: "swipeCard_" + cardIndex
                SwipeTCGCard {
                    anchors.fill: parent
                    plant: cardItem.plant
                    areaHeight: page.cardAreaHeight
                    cardWidth: swipe.cardWidth(page.width, page.screenHeight, page.cardAreaHeight)
                }
                AdCard {
                    anchors.fill: parent
                    visible: {
                        swipe.adRevision
                        return swipe.hasAd(cardItem.cardIndex)
                    }
                    imagePath: "assets/logos/hortaplay_bundle.jpg"
                    title: qsTr("tAD_TITLE")
                    subtitle: qsTr("tAD_SUBTITLE")
                    onTapped: {
                        if (AppRoot.router)
                            AppRoot.router.navigatePath("/learn")
                    }
                    onClosed: swipe.dismissAd(cardItem.cardIndex)
                }
            }
        }
    }

    Rectangle {
        id: panel
        objectName: "plantSwipePanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: swipe.count > 0
        height: Math.min(page.height, page.screenHeight * swipe.panelFraction)
        Behavior on height { NumberAnimation { duration: swipe.panelDuration; easing.type: Easing.OutCubic } }
        color: page.Material.background
        radius: 24
        // Squares the bottom corners under the rounded top ones.
        Rectangle { anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom; height: 24; color: parent.color }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.top
            height: 8
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.12) }
            }
        }

        Column {
            id: panelTop
            width: parent.width
            Item {
                objectName: "plantSwipeHandle"
                width: parent.width
                height: 20
                Rectangle { anchors.centerIn: parent; width: 40; height: 4; radius: 2; color: "#9E9E9E" }
                TapHandler { onTapped: swipe.toggleDetails() }
                DragHandler {
                    id: handleDrag
                    target: null
                    xAxis.enabled: false
                    property real last: 0
                    onActiveChanged: {
                        last = 0
                        if (!active)
                            swipe.endPanelDrag()
                    }
                    onTranslationChanged: {
                        swipe.dragPanel(translation.y - last, page.screenHeight)
                        last = translation.y
                    }
                }
            }
            RowLayout {
                width: parent.width
                height: 64
                Repeater {
                    model: [
                        {name: "swipeSkipButton", color: "#E53935", icon: "close"},
                        {name: "swipeInfoButton", color: "#1E88E5", icon: "info_outline"},
                        {name: "swipeLikeButton", color: "#FFB300", icon: "nature"},
                        {name: "swipeUndoButton", color: "#757575", icon: "undo"}
                    ]
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        RoundButton {
                            objectName: modelData.name
                            anchors.centerIn: parent
                            width: 52
                            height: 52
                            // The like button's look follows the mode here, not in the list: a new
                            // list would replace the buttons, and a layout of this Qt may still
                            // read a button a new list has just destroyed.
                            text: modelData.name === "swipeLikeButton" && swipe.browseMode ? "favorite" : modelData.icon
                            font.family: "Material Icons"
                            font.capitalization: Font.MixedCase
                            font.pixelSize: 24
                            Material.background: modelData.color
                            Material.foreground: "white"
                            onClicked: {
                                switch (index) {
                                case 0: swipe.swipeTop("left"); break
                                case 1: swipe.toggleDetails(); break
                                case 2: swipe.swipeTop("right"); break
                                case 3: swipe.rewind(); break
                                }
                                page.forceActiveFocus()
                            }
                        }
                    }
                }
            }
        }
        Loader {
            id: detailsLoader
            anchors.top: panelTop.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            // A new top plant gets new details that start on the first tab.
            property var shownId: swipe.topPlant.id
            onShownIdChanged: { active = false; active = swipe.count > 0 }
            active: swipe.count > 0
            sourceComponent: PlantDetailsScrollableForSwipe { plant: swipe.topPlant }
        }
    }
}
