// Every help tour, each with its number of steps: a tap replays it over the page, without
// touching whether it still shows on its own page's next visit.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

Page {
    id: page
    objectName: "helpIndexPage"

    header: ToolBar {
        id: bar
        Material.background: Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "helpIndexBack"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "arrow_back"
                onClicked: Destinations.back()
            }
            Label {
                objectName: "helpIndexTitle"
                Layout.fillWidth: true
                text: qsTr("tHELP_INDEX_TITLE")
                font.pixelSize: 20
                elide: Text.ElideRight
                color: bar.Material.foreground
            }
        }
    }

    ListView {
        id: list
        objectName: "helpIndexList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: [
            {tour: "start", icon: "waving_hand", titleKey: "tHELP_INDEX_START"},
            {tour: "search", icon: "search", titleKey: "tHELP_INDEX_SEARCH"},
            {tour: "searchresult", icon: "list_alt", titleKey: "tHELP_INDEX_RESULTS"},
            {tour: "srplant", icon: "menu_book", titleKey: "tHELP_INDEX_SRPLANT"},
            {tour: "gardens", icon: "yard", titleKey: "tHELP_INDEX_GARDENS"},
            {tour: "gardenDetail", icon: "park", titleKey: "tHELP_INDEX_GARDEN_PAGE"},
            {tour: "gardenMap", icon: "map", titleKey: "tHELP_INDEX_GARDEN_MAP"},
            {tour: "gardenPlant", icon: "local_florist", titleKey: "tHELP_INDEX_GARDENPLANT"},
            {tour: "groupmanagement", icon: "groups", titleKey: "tHELP_INDEX_GROUPS"},
            {tour: "market", icon: "storefront", titleKey: "tHELP_INDEX_MARKET"},
            {tour: "game", icon: "videogame_asset", titleKey: "tHELP_INDEX_GAME"}
        ]
        header: Item { width: list.width; height: 8 }
        footer: Item { width: list.width; height: 8 }
        delegate: ItemDelegate {
            id: row
            objectName: "helpIndexRow_" + modelData.tour
            // The tour's steps, in the language of the moment the row is made.
            readonly property var steps: HelpTours.steps(modelData.tour)
            width: list.width
            onClicked: Dialogs.open(replay, page, {steps: steps})
            contentItem: RowLayout {
                spacing: 16
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: row.Material.accent
                    Label {
                        anchors.centerIn: parent
                        font.family: "Material Icons"
                        font.pixelSize: 22
                        color: "white"
                        text: modelData.icon
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr(modelData.titleKey)
                        font.pixelSize: 16
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "helpIndexSteps_" + modelData.tour
                        Layout.fillWidth: true
                        text: I18n.format(qsTr("tHELP_INDEX_STEPS_COUNT"), {}, [String(row.steps.length)])
                        font.pixelSize: 13
                        opacity: 0.6
                    }
                }
                Label {
                    font.family: "Material Icons"
                    font.pixelSize: 24
                    opacity: 0.7
                    text: "play_circle"
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Qt.rgba(0, 0, 0, 0.12)
            }
        }
    }

    // A replayed tour over the whole window: a click beside its card keeps it, only its skip
    // and its last step close it, and no flag of the tours is read or written.
    Component {
        id: replay
        Popup {
            id: popup
            objectName: "helpTourReplay"
            x: 0
            y: 0
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            padding: 0
            modal: true
            closePolicy: Popup.NoAutoClose
            Overlay.modal: Rectangle { color: "transparent" }
            background: null
            property var steps: []
            contentItem: AppHelpTour {
                steps: popup.steps
                onCloseRequested: popup.close()
            }
        }
    }
}
