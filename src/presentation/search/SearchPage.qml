// The home of the plant search: the filter form (simple or full, by the UI mode), the AI
// search entry and the three result panes (catalogue plants, favourites, plants in the
// user's gardens). Narrow windows page through form and panes; from 800 px the form
// stays on the left and the panes sit behind tabs on the right.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Help
import Hortana.SearchResults

ResponsiveMainScaffold {
    id: page
    objectName: "searchPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property bool showGardenAppliedSnackbar: routeArgs.showGardenAppliedSnackbar === true
    readonly property string gardenName: routeArgs.gardenName !== undefined && routeArgs.gardenName !== null
                                         ? String(routeArgs.gardenName) : ""

    // 0 the form, 1 plants, 2 favourites, 3 gardens; the page's own.
    property int tabIndex: 0
    readonly property bool twoPane: windowWidth >= 800
    // The two-pane layout always shows a result pane: the form's index shows the plants.
    readonly property int shownTab: twoPane ? Math.max(1, tabIndex) : tabIndex
    readonly property bool simpleForm: AppSettings.uiModeName === "simple"
    readonly property var titles: ["tSEARCH", "tPLANTS", "tFAVORITES", "tGARDENS"]

    // Opened for a garden (its "Add plants" or planning step): the garden's sections stay in the
    // rail, none of them marked, so the way back to the garden is where it was.
    readonly property var garden: routeArgs.garden || null
    selectedIndex: 1
    sectionDestinations: garden ? Destinations.gardenItemSectionDestinations(garden) : []
    bottomBar: twoPane ? null : pageBottomBar
    keepBottomBarOnWide: !twoPane

    SearchPageModel { id: searchModel }

    function goToTab(index) {
        tabIndex = index
    }
    // The AI search: an applied answer shows its plants.
    function openAiSearch() {
        const dialog = Dialogs.open(aiSearchDialog, page, {aiSearch: searchModel.aiSearch})
        if (dialog)
            dialog.answered.connect(applied => { if (applied) page.goToTab(1) })
    }
    Component {
        id: aiSearchDialog
        AiSearchDialog {}
    }
    // Enter in the name field shows the plants, as the wide layout always does.
    function showResultsOfName() {
        if (!twoPane)
            goToTab(1)
    }
    // The form that is shown, for Ctrl+F.
    property Item shownForm: null
    function focusNameField() {
        if (shownForm)
            shownForm.focusName()
    }

    Timer {
        // The opening requests follow the page's first frame.
        id: opening
        interval: 0
        onTriggered: {
            searchModel.open()
            if (page.showGardenAppliedSnackbar)
                SnackBars.show(I18n.format(qsTr("tFILTER_APPLIED_FROM_GARDEN"),
                                           {garden: page.gardenName !== "" ? page.gardenName : "Unknown Garden"}),
                               "plain", 2000)
        }
    }
    Component.onCompleted: opening.start()

    Shortcut {
        sequence: "Ctrl+F"
        onActivated: {
            if (!page.twoPane)
                page.goToTab(0)
            Qt.callLater(page.focusNameField)
        }
    }

    appBar: ToolBar {
        objectName: "searchAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            // Back through the tabs first, then as every page goes back.
            BackArrow {
                objectName: "searchBack"
                readonly property bool tabBack: !page.twoPane && page.tabIndex > 0
                visible: tabBack || (AppRoot.router !== null
                                     && Destinations.canGoBack(AppRoot.router.topRouteName, AppRoot.router.depth))
                font.pixelSize: 24
                stepBack: function() {
                    if (!tabBack)
                        return false
                    page.goToTab(page.tabIndex - 1)
                    return true
                }
            }
            Item { Layout.preferredWidth: page.twoPane || page.tabIndex === 0 ? 96 : 48 }
            Label {
                objectName: "searchTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr(page.twoPane ? "tSEARCH" : page.titles[page.tabIndex])
                font.pixelSize: 25
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "searchForward"
                visible: !page.twoPane && page.tabIndex === 0
                font.family: "Material Icons"
                font.pixelSize: 24
                font.capitalization: Font.MixedCase
                text: "arrow_forward"
                onClicked: page.goToTab(1)
            }
            DropMenuListOptions {
                visible: page.twoPane || page.tabIndex === 1 || page.tabIndex === 2
            }
            ToolButton {
                objectName: "searchReset"
                visible: page.twoPane || page.tabIndex === 0 || page.tabIndex === 3
                font.family: "Material Icons"
                font.pixelSize: 24
                font.capitalization: Font.MixedCase
                text: "restart_alt"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tRESET_FILTER")
                onClicked: searchModel.reset()
            }
        }
    }

    Component {
        id: pageBottomBar
        ToolBar {
            id: bar
            objectName: "searchBottomBar"
            RowLayout {
                anchors.fill: parent
                spacing: 0
                Repeater {
                    model: [
                        {labelKey: "tSTART", icon: "home", tab: -1},
                        {labelKey: "tSEARCH", icon: "search", tab: 0},
                        {labelKey: "tPLANTS", icon: "grass", tab: 1},
                        {labelKey: "tFAVORITES", icon: "favorite", tab: 2},
                        {labelKey: "tGARDENS", icon: "local_florist", tab: 3}
                    ]
                    delegate: ToolButton {
                        id: item
                        objectName: "searchBottomItem" + index
                        readonly property bool selected: index === page.tabIndex + 1
                        readonly property string count: modelData.tab === 1 ? searchModel.plantCount
                                                       : modelData.tab === 2 ? searchModel.favoriteCount
                                                       : modelData.tab === 3 ? searchModel.gardenCount : ""
                        Layout.fillWidth: true
                        implicitHeight: 60
                        onClicked: {
                            if (modelData.tab < 0)
                                Destinations.activate({verb: "replaceAll", route: "HomeRoute"})
                            else
                                page.goToTab(modelData.tab)
                        }
                        contentItem: ColumnLayout {
                            spacing: 2
                            Item {
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: 28
                                implicitHeight: 28
                                AnimatedTabIcon {
                                    anchors.centerIn: parent
                                    icon: modelData.icon
                                    font.pixelSize: 24
                                    isLoading: modelData.tab > 0 && searchModel.loading
                                    restColour: item.selected ? "white" : Qt.rgba(1, 1, 1, 0.7)
                                }
                                Rectangle {
                                    visible: item.count !== ""
                                    x: parent.width - 6
                                    y: -4
                                    radius: height / 2
                                    height: 16
                                    width: Math.max(height, badge.implicitWidth + 8)
                                    color: bar.Material.accent
                                    Label {
                                        id: badge
                                        objectName: item.objectName + "Badge"
                                        anchors.centerIn: parent
                                        text: item.count
                                        font.pixelSize: 10
                                        font.bold: true
                                        color: "white"
                                    }
                                }
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: qsTr(modelData.labelKey)
                                font.pixelSize: item.selected ? 13 : 12
                                color: item.selected ? "white" : Qt.rgba(1, 1, 1, 0.7)
                                font.weight: item.selected ? Font.DemiBold : Font.Normal
                                elide: Text.ElideRight
                                Layout.maximumWidth: item.width - 4
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: formComponent
        Column {
            spacing: 0
            topPadding: 8
            AiSearchBanner {
                x: 10
                width: parent.width - 20
                onClicked: page.openAiSearch()
            }
            Loader {
                objectName: "searchFormLoader"
                width: parent.width
                sourceComponent: page.simpleForm ? simpleFormComponent : proFormComponent
            }
        }
    }
    Component {
        id: simpleFormComponent
        SearchFormSimple {
            pageModel: searchModel
            Component.onCompleted: page.shownForm = this
            onNameSubmitted: page.showResultsOfName()
        }
    }
    Component {
        id: proFormComponent
        SearchFormPro {
            pageModel: searchModel
            Component.onCompleted: page.shownForm = this
            onNameSubmitted: page.showResultsOfName()
        }
    }

    // Only the layout the width asks for is made.
    Component {
        id: pagedBody
        // Narrow: the form and the three panes as pages.
        ColumnLayout {
            spacing: 0
            FunctionalToolbar {
                Layout.fillWidth: true
                visible: page.tabIndex === 1 || page.tabIndex === 2
            }
            SwipeView {
                id: pages
                objectName: "searchPages"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                currentIndex: page.tabIndex
                onCurrentIndexChanged: page.tabIndex = currentIndex
                Component.onCompleted: contentItem.highlightMoveDuration = 300
                ScrollView {
                    objectName: "pagedFormScroll"
                    contentWidth: availableWidth
                    Loader {
                        width: parent.width
                        asynchronous: true
                        sourceComponent: formComponent
                    }
                }
                SearchResultPane { objectName: "pagedPlants"; onScreen: SwipeView.isCurrentItem; source: "plants"; aiSearch: searchModel.aiSearch }
                SearchResultPane { objectName: "pagedFavorites"; onScreen: SwipeView.isCurrentItem; source: "favorites" }
                SearchResultPane { objectName: "pagedGardens"; onScreen: SwipeView.isCurrentItem; source: "gardens" }
            }
        }
    }
    Component {
        id: twoPaneBody
        // Wide: the form on the left, the panes behind tabs on the right.
        RowLayout {
            spacing: 0
            ScrollView {
                objectName: "twoPaneFormScroll"
                Layout.preferredWidth: 360
                Layout.fillHeight: true
                contentWidth: availableWidth
                topPadding: 8
                bottomPadding: 8
                Loader {
                    width: parent.width
                    asynchronous: true
                    sourceComponent: formComponent
                }
            }
            Rectangle {
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: Qt.rgba(0, 0, 0, 0.12)
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                DesktopResultTabBar {
                    Layout.fillWidth: true
                    selectedIndex: page.shownTab
                    plantCount: searchModel.plantCount
                    favoriteCount: searchModel.favoriteCount
                    gardenCount: searchModel.gardenCount
                    loading: searchModel.loading
                    onSelect: index => page.goToTab(index)
                }
                FunctionalToolbar {
                    Layout.fillWidth: true
                    visible: page.shownTab === 1 || page.shownTab === 2
                }
                StackLayout {
                    objectName: "resultStack"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: page.shownTab - 1
                    SearchResultPane { objectName: "widePlants"; onScreen: StackLayout.isCurrentItem; source: "plants"; aiSearch: searchModel.aiSearch }
                    SearchResultPane { objectName: "wideFavorites"; onScreen: StackLayout.isCurrentItem; source: "favorites" }
                    SearchResultPane { objectName: "wideGardens"; onScreen: StackLayout.isCurrentItem; source: "gardens" }
                }
            }
        }
    }

    body: Item {
        objectName: "searchBody"

        Loader {
            objectName: "searchLayout"
            anchors.fill: parent
            sourceComponent: page.twoPane ? twoPaneBody : pagedBody
        }

        HelpOverlayWrapper { tour: "search" }
    }
}
