// The gardens overview: the user's own gardens as the garden bloc lists them, as list
// items (or business cards in the simple mode) in one column, or two from 700 wide, with
// the totals below; the overview menu, future mode, and the way to a new garden.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Garden
import Hortana.GardenEditor
import Hortana.Gardens
import Hortana.Neighbours
import Hortana.Panels
import Hortana.Statistics

Page {
    id: page
    objectName: "gardenPages"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias overview: overview
    readonly property bool simpleMode: AppSettings.uiModeName === "simple"
    readonly property FutureModeProvider futureMode: RootFutureMode.provider
    property bool refreshing: false

    GardensOverviewState {
        id: overview
        futureMode: page.futureMode ? page.futureMode.isFutureMode : false
        yearsAhead: page.futureMode ? page.futureMode.yearsAhead : 10
    }
    Component.onCompleted: overview.start()

    // The footer's button also needs the user's record; the empty view's does not.
    function createGarden(needsUser) {
        if (!Connectivity.requireOnlineOrShowSnackbar(qsTr("tNO_INTERNET_CONNECTION_GARDEN")))
            return
        if (needsUser && !overview.userReady) {
            SnackBars.show(qsTr("tERROR_USER_NOT_READY"), "error", 3000)
            return
        }
        GardenEditors.openAddGardenModal(page)
    }
    // A refresh changes nothing: it only shows its indicator for half a second.
    function refresh() {
        if (refreshing)
            return
        refreshing = true
        refreshTimer.restart()
    }
    Timer {
        id: refreshTimer
        interval: 500
        onTriggered: page.refreshing = false
    }
    Shortcut {
        sequence: "F5"
        onActivated: page.refresh()
    }

    Item {
        objectName: "gardenPagesLoading"
        anchors.fill: parent
        visible: overview.view === "loading"
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }

    HelpOverlayWrapper {
        anchors.fill: parent
        type: "gardens"
        visible: overview.view !== "loading"

        ResponsiveMainScaffold {
            id: scaffold
            anchors.fill: parent
            selectedIndex: 2
            sectionDestinations: Destinations.gardenSectionDestinations()
            selectedSectionIndex: 0
            bottomBar: Component { AppBottomBarGarden { currentIndex: 1 } }
            appBar: ToolBar {
                objectName: "gardenPagesAppBar"
                Material.background: AppRoot.theme.strongAccent
                Material.foreground: AppRoot.theme.onStrongAccent
                BackArrow {
                    objectName: "gardenPagesBack"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "gardenPagesTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * actions.width - 16)
                    elide: Text.ElideRight
                    text: qsTr("tMYGARDENS")
                    font.pixelSize: 22
                }
                AppBarMessageActions {
                    id: actions
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    DropMenuGarden {
                        anchors.verticalCenter: parent.verticalCenter
                        onAddGardenRequested: page.createGarden(true)
                    }
                }
            }
            body: ColumnLayout {
                spacing: 0
                FutureModeToolbar { Layout.fillWidth: true }
                Item {
                    id: area
                    objectName: "gardensArea"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    readonly property bool twoColumns: width >= 700

                    BusyIndicator {
                        objectName: "gardensRefreshing"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 8
                        z: 2
                        width: 36
                        height: 36
                        visible: page.refreshing
                        running: visible
                    }
                    Loader {
                        anchors.fill: parent
                        sourceComponent: overview.view !== "list" ? emptyView
                                         : area.twoColumns ? twoColumnView : listView
                    }
                }
            }
        }
    }

    Component {
        id: emptyView
        Flickable {
            objectName: "gardensEmptyView"
            contentHeight: Math.max(height + 1, empty.implicitHeight + 48)
            onDragEnded: if (contentY < -60) page.refresh()
            ColumnLayout {
                id: empty
                width: parent.width - 32
                x: 16
                y: Math.max(24, (page.height - implicitHeight) / 3)
                spacing: 12
                Label {
                    text: qsTr("tNO_GARDENS")
                    font.pixelSize: 22
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTr("tNO_GARDENS_INFO")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    opacity: 0.75
                    Layout.fillWidth: true
                }
                OnboardingTarget {
                    targetId: "createGardenButton"
                    Layout.alignment: Qt.AlignHCenter
                    Button {
                        objectName: "emptyAddGarden"
                        text: qsTr("tADDNEW_GARDEN")
                        highlighted: true
                        font.capitalization: Font.MixedCase
                        onClicked: page.createGarden(false)
                    }
                }
            }
        }
    }

    Component {
        id: listView
        ListView {
            objectName: "gardensList"
            model: overview
            clip: true
            spacing: 4
            topMargin: 8
            bottomMargin: 8
            ScrollBar.vertical: ScrollBar {}
            onDragEnded: if (contentY < -topMargin - 60) page.refresh()
            delegate: GardenEntry {
                row: model
                width: ListView.view.width - 24
                x: 12
            }
            footer: Footer { width: ListView.view.width }
        }
    }

    Component {
        id: twoColumnView
        Flickable {
            id: columns
            objectName: "gardensTwoColumns"
            contentHeight: grid.implicitHeight + 16
            clip: true
            ScrollBar.vertical: ScrollBar {}
            onDragEnded: if (contentY < -60) page.refresh()
            Column {
                id: grid
                y: 8
                width: columns.width
                Row {
                    x: 12
                    spacing: 12
                    readonly property real columnWidth: (columns.width - 36) / 2
                    Repeater {
                        model: 2
                        Column {
                            id: column
                            objectName: "gardensColumn" + index
                            readonly property int side: index
                            width: parent.columnWidth
                            spacing: 4
                            Repeater {
                                model: overview
                                Loader {
                                    // Even positions on the left, odd ones on the right.
                                    active: index % 2 === column.side
                                    visible: active
                                    width: column.width
                                    sourceComponent: GardenEntry {
                                        row: model
                                        width: column.width
                                    }
                                }
                            }
                        }
                    }
                }
                Footer { width: grid.width }
            }
        }
    }

    // One garden: its business card in the simple mode (with the self-sufficiency panel
    // from 412 wide), else its list item.
    component GardenEntry: Item {
        id: entry
        property var row: ({})
        objectName: "gardenEntry_" + row.gardenId
        implicitHeight: page.simpleMode ? 180 + 8 : item.implicitHeight
        height: implicitHeight

        GardenListItem {
            id: item
            visible: !page.simpleMode
            width: entry.width
            row: entry.row
            overview: page.overview
        }
        Row {
            visible: page.simpleMode
            spacing: 8
            BusinessGardenCard {
                id: card
                row: entry.row
            }
            GardenSelfSufficiencyPanel {
                objectName: "entrySelfSufficiency"
                visible: entry.width >= 412 && garden !== null && garden.plantCount > 0
                width: entry.width - card.width - 8
                height: 180
                garden: entry.row.garden
            }
        }
    }

    component Footer: Column {
        objectName: "gardensFooter"
        topPadding: 12
        bottomPadding: 24
        spacing: 8
        OnboardingTarget {
            targetId: "createGardenButton"
            anchors.horizontalCenter: parent.horizontalCenter
            Button {
                objectName: "footerAddGarden"
                highlighted: true
                onClicked: page.createGarden(true)
                contentItem: RowLayout {
                    spacing: 6
                    Label {
                        text: "add"
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        color: "white"
                    }
                    Label {
                        text: qsTr("tADDNEW_GARDEN")
                        color: "white"
                        font.capitalization: Font.MixedCase
                    }
                }
            }
        }
        Rectangle {
            width: parent.width - 32
            x: 16
            height: 1
            color: Qt.rgba(0, 0, 0, 0.12)
        }
        Label {
            objectName: "gardensFooterText"
            width: parent.width - 32
            x: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: overview.footerText
            color: "grey"
            font.pixelSize: 12
        }
    }
}
