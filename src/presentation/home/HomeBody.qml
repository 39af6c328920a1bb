// The home page's scrolling column: admin reports, the main garden's quick overview
// (simple mode) or the season tiles (two or more gardens otherwise), then the panels.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Admin
import Hortana.Core
import Hortana.Games
import Hortana.Home
import Hortana.Market
import Hortana.Voting

Flickable {
    id: body
    objectName: "homeBody"

    property HomeViewModel viewModel: null
    // The active gardens (id, name, phase, phaseColor).
    property var gardens: []
    readonly property bool simpleMode: AppSettings.uiModeName === "simple"
    readonly property bool admin: viewModel !== null && viewModel.isAdmin
    readonly property var mainGarden: viewModel !== null ? viewModel.mainGarden : ({})
    readonly property bool hasMainGarden: mainGarden !== undefined && mainGarden.id !== undefined
    readonly property bool twoColumns: width - 32 >= 900

    contentWidth: width
    contentHeight: column.implicitHeight + 96
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    // Positioners, not layouts: the panels' heights follow their widths (wrapped texts,
    // loaded cards), which a layout would have to settle again inside its own polish.
    Column {
        id: column
        x: 16
        y: 12
        width: body.width - 32
        spacing: 0

        Loader {
            objectName: "homePendingReports"
            active: body.admin
            visible: active
            width: column.width
            sourceComponent: PendingReportsList {}
        }
        Loader {
            objectName: "homeQuickOverviewLoader"
            active: body.hasMainGarden && body.simpleMode
            visible: active
            width: column.width
            sourceComponent: HomeGardenQuickOverview {
                viewModel: body.viewModel
                garden: body.mainGarden
            }
        }
        Loader {
            objectName: "homeSeasonTilesLoader"
            active: body.gardens.length > 1 && !body.simpleMode
            visible: active
            width: column.width
            sourceComponent: HomeExpansionTiles {
                viewModel: body.viewModel
                gardenCount: body.gardens.length
            }
        }
        Rectangle { width: column.width; height: 1; color: Qt.rgba(0, 0, 0, 0.12) }
        Item { width: 1; height: 15 }

        // One column below 900, two equal ones 16 apart from 900 on.
        Item {
            id: panels
            objectName: "homePanels"
            readonly property int columns: body.twoColumns ? 2 : 1
            readonly property real columnWidth: columns === 2 ? (width - 16) / 2 : width
            width: column.width
            height: Math.max(left.height, right.active ? right.height : 0)

            Column {
                id: left
                objectName: "homeLeftColumn"
                width: panels.columnWidth
                spacing: 0
                PlantOfTheDayPanel { width: left.width; viewModel: body.viewModel }
                Item { width: 1; height: 20 }
                HomePanel {
                    width: left.width
                    titleKey: "tRECENT_EVENTS"
                    RecentGardensEventsWidget { Layout.fillWidth: true }
                }
                Item { width: 1; height: 10 }
                HomePanel {
                    visible: !body.twoColumns
                    width: left.width
                    titleKey: "tRECENT_HIGHSCORE"
                    TopTwoHighscoresWidget { Layout.fillWidth: true }
                }
                Item { visible: !body.twoColumns; width: 1; height: 10 }
                HomePanel {
                    width: left.width
                    titleKey: "tRECENT_COMMENTS"
                    RecentCommentsPanel { Layout.fillWidth: true }
                }
                Item { visible: !body.twoColumns; width: 1; height: 10 }
                Loader {
                    active: !body.twoColumns
                    visible: active
                    width: left.width
                    sourceComponent: rightPanels
                }
            }
            Loader {
                id: right
                objectName: "homeRightColumn"
                active: body.twoColumns
                visible: active
                x: panels.columnWidth + 16
                width: panels.columnWidth
                sourceComponent: Column {
                    spacing: 0
                    HomePanel {
                        width: parent.width
                        titleKey: "tRECENT_HIGHSCORE"
                        TopTwoHighscoresWidget { Layout.fillWidth: true }
                    }
                    Item { width: 1; height: 10 }
                    Loader { width: parent.width; sourceComponent: rightPanels }
                }
            }
        }

        Item { width: 1; height: 10 }
        Loader {
            objectName: "homeAdminControls"
            active: body.admin
            visible: active
            width: column.width
            sourceComponent: AdminControlsWidget { userId: body.viewModel !== null ? body.viewModel.userId : "" }
        }
    }

    // The market offers, the feature voting and the news: the right column when wide,
    // the end of the one column otherwise.
    Component {
        id: rightPanels
        Column {
            spacing: 0
            HomePanel {
                width: parent.width
                titleKey: "tRECENT_MARKETOFFER"
                TopTwoMarketEntriesWidget { Layout.fillWidth: true }
            }
            Item { width: 1; height: 10 }
            FeatureVotingEntry { width: parent.width }
            Item { width: 1; height: 10 }
            HomePanel {
                width: parent.width
                titleKey: "tNEWS"
                titleBold: true
                Item { implicitHeight: 10 }
                FeedSection { Layout.fillWidth: true; Layout.preferredHeight: 400 }
            }
        }
    }
}
