// The frame the notes and the tasks pages share: the garden section's navigation, the app bar
// with its tabs and refresh, the search bar and legend, the refresh on a pull, F5 or the
// button, Ctrl+F to search, and the loading and error views in place of the list.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Garden
import Hortana.Notes

ResponsiveMainScaffold {
    id: frame

    property string routeName
    property var routeArgs: ({})
    property string routePath

    required property NotesListModel listModel
    property string titleKey
    property var tabKeys: []
    // The garden bottom bar's item and the rail's garden section of this page.
    property int bottomIndex: 2
    property bool legendOpen: false
    // The list, shown once the model has one ("list"; the notes page also "empty").
    default property alias content: listArea.data
    signal addRequested()

    selectedIndex: 2
    sectionDestinations: Destinations.gardenSectionDestinations()
    selectedSectionIndex: bottomIndex - 1
    bottomBar: Component { AppBottomBarGarden { currentIndex: frame.bottomIndex } }

    // Back from a page opened on top of this one: the list is read again.
    property bool covered: false
    readonly property bool onTop: StackView.view === null || StackView.status === StackView.Active
    onOnTopChanged: {
        if (!onTop) {
            covered = true
        } else if (covered) {
            covered = false
            listModel.refresh()
        }
    }
    Binding { target: frame.listModel; property: "active"; value: frame.onTop }

    // The first load once the page is up.
    Component.onCompleted: Qt.callLater(() => frame.listModel.load())

    // The window is the app's only one; of the pages in its stack only the shown one listens.
    Shortcut {
        sequence: "F5"
        context: Qt.ApplicationShortcut
        enabled: frame.onTop
        onActivated: frame.listModel.refresh()
    }
    Shortcut {
        sequence: StandardKey.Find
        context: Qt.ApplicationShortcut
        enabled: frame.onTop
        onActivated: searchBar.forceActiveFocus()
    }

    appBar: ToolBar {
        objectName: "noteListAppBar"
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        height: 56 + tabs.height
        Item {
            width: parent.width
            height: 56
            BackArrow {
                objectName: "noteListBack"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                objectName: "noteListTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * actions.width - 16)
                elide: Text.ElideRight
                text: qsTr(frame.titleKey)
                font.pixelSize: 22
            }
            Row {
                id: actions
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                ToolButton {
                    objectName: "noteListRefresh"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "refresh"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 24
                    enabled: !frame.listModel.refreshing
                    onClicked: frame.listModel.refresh()
                    ToolTip.text: qsTr("tREFRESH")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                }
                MessageActionIcon { anchors.verticalCenter: parent.verticalCenter }
            }
        }
        TabBar {
            id: tabs
            objectName: "noteListTabs"
            y: 56
            width: parent.width
            height: 48
            background: null
            Material.accent: AppRoot.theme.onStrongAccent
            currentIndex: frame.listModel.tab
            onCurrentIndexChanged: frame.listModel.tab = currentIndex
            Repeater {
                model: frame.tabKeys
                TabButton {
                    objectName: "noteListTab_" + index
                    text: qsTr(modelData)
                    font.capitalization: Font.MixedCase
                }
            }
        }
    }

    body: ColumnLayout {
        spacing: 8
        NoteSearchBar {
            id: searchBar
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            hasQuery: frame.listModel.query !== ""
            onTextChanged: frame.listModel.searchText = text
        }
        NoteLegendBar {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            open: frame.legendOpen
            onToggled: frame.legendOpen = !frame.legendOpen
        }
        Item {
            id: listArea
            objectName: "noteListArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            LoadingNotesView {
                width: parent.width
                visible: frame.listModel.view === "loading"
            }
            ErrorNotesView {
                anchors.fill: parent
                visible: frame.listModel.view === "error"
                message: frame.listModel.errorMessage
                onRetry: frame.listModel.refresh()
            }
            BusyIndicator {
                objectName: "noteListRefreshing"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                z: 2
                width: 36
                height: 36
                visible: frame.listModel.refreshing
                running: visible
            }
        }
    }

    floatingActionButton: Component {
        RoundButton {
            objectName: "noteListAdd"
            width: 56
            height: 56
            highlighted: true
            text: "add"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 26
            onClicked: frame.addRequested()
            ToolTip.text: qsTr("tADD_NOTE")
            ToolTip.visible: hovered
            ToolTip.delay: 600
        }
    }
}
