// The quiz leaderboards: this week's best and the best of all time, each with the podium of
// its first three and every player below, a toggle and a pager in step.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Games
import Hortana.Shell

ResponsiveMainScaffold {
    id: page
    objectName: "gameRelateScorePage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("GameRelateScoreRoute")

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarGames { selectedIndex: 2 } }

    LeaderboardModel {
        id: board
        objectName: "leaderboardModel"
        Component.onCompleted: load()
    }
    // Asked again when the app's look changes (light or dark) or its language.
    Connections {
        target: AppRoot.theme
        function onChanged() { board.load() }
    }
    Connections {
        target: I18n
        function onLocaleChanged() { board.load() }
    }

    appBar: ToolBar {
        objectName: "scoreAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "scoreBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 128)
            elide: Text.ElideRight
            font.pixelSize: 25
            text: qsTr("tLEADERBOARD")
        }
    }

    body: Item {
        ColumnLayout {
            anchors.fill: parent
            spacing: 8

            Item { Layout.preferredHeight: 8; Layout.fillWidth: true }
            Row {
                objectName: "scoreToggle"
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                ToggleChoice { objectName: "scoreThisWeek"; index: 0; text: qsTr("tTHIS_WEEK") }
                ToggleChoice { objectName: "scoreTotal"; index: 1; text: qsTr("tTOTAL") }
            }
            Label {
                objectName: "scoreEndsOnSunday"
                Layout.alignment: Qt.AlignHCenter
                color: AppRoot.theme.onSurfaceVariant
                text: pager.currentIndex === 0 ? qsTr("tENDS_ON_SUNDAY") : ""
            }
            SwipeView {
                id: pager
                objectName: "scorePager"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                // The pager glides to a tapped choice over 500 ms.
                Component.onCompleted: contentItem.highlightMoveDuration = 500
                ScoreList { objectName: "scoreWeeklyList"; entries: board.weekly; pending: board.weeklyPending }
                ScoreList { objectName: "scoreAllTimeList"; entries: board.allTime; pending: board.allTimePending }
            }
        }
    }

    component ToggleChoice: Button {
        id: choice
        property int index
        readonly property bool selected: pager.currentIndex === index
        flat: !selected
        highlighted: selected
        onClicked: {
            if (selected)
                return
            pager.currentIndex = index
        }
        background: Rectangle {
            implicitWidth: 120
            implicitHeight: 40
            radius: 16
            border.width: 2
            border.color: choice.Material.primary
            color: choice.selected ? choice.Material.primary : "transparent"
        }
        contentItem: Label {
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.bold: true
            color: choice.selected ? "white" : choice.Material.primary
            text: choice.text
        }
    }

    component ScoreList: Item {
        id: listPage
        property var entries: []
        property bool pending: true
        BusyIndicator {
            anchors.centerIn: parent
            running: listPage.pending
            visible: running
        }
        // At most 20 players: the podium, the title and every row in one scrolling column.
        Flickable {
            id: rows
            objectName: "scoreRows"
            anchors.fill: parent
            visible: !listPage.pending
            clip: true
            contentWidth: width
            contentHeight: rowsColumn.height + 16
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: rowsColumn
                width: rows.width
                spacing: 0
                LeaderboardPodium {
                    anchors.horizontalCenter: parent.horizontalCenter
                    entries: listPage.entries
                }
                Item { width: 1; height: 32 }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 20
                    font.bold: true
                    text: qsTr("tLEADERBOARD")
                }
                Label {
                    objectName: "scoreEmpty"
                    width: parent.width
                    visible: listPage.entries.length === 0
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("tLEADERBOARD") + " " + qsTr("tIS") + " " + qsTr("tEMPTY")
                }
                Repeater {
                    model: listPage.entries
                    delegate: Item {
                        id: entryRow
                        required property int index
                        required property var modelData
                        objectName: "scoreRow" + index
                        width: rows.width
                        height: 56
                        RowLayout {
                            anchors.centerIn: parent
                            width: Math.min(rows.width, 500)
                            spacing: 0
                            Label {
                                Layout.preferredWidth: 56
                                horizontalAlignment: Text.AlignHCenter
                                font.pixelSize: 24
                                font.bold: true
                                text: entryRow.index + 1
                            }
                            UserAvatar {
                                address: entryRow.modelData.avatarUrl
                                size: 40
                            }
                            Item { Layout.preferredWidth: 8 }
                            Label {
                                objectName: "scoreRowName"
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                font.pixelSize: 16
                                font.bold: true
                                text: entryRow.modelData.nickname
                            }
                            GameModeBadge {
                                objectName: "scoreRowBadge"
                                visible: entryRow.modelData.gameType !== ""
                                mode: entryRow.modelData.gameType
                            }
                            Label {
                                Layout.leftMargin: 8
                                font.pixelSize: 24
                                font.bold: true
                                text: entryRow.modelData.points
                            }
                            Item { Layout.preferredWidth: 16 }
                        }
                    }
                }
            }
        }
    }
}
