// The public gardens of all users: three rows of the newest, best-rated and random gardens,
// and the search by name, postal code, tag or species, under one search bar.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Help
import Hortana.Community
import Hortana.Market

ResponsiveMainScaffold {
    id: page
    objectName: "communityPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("CommunityRoute")
    readonly property alias model: community
    // 0 the overview, 1 the search.
    property alias tabIndex: tabs.currentIndex

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarMarket { selectedIndex: 3 } }

    CommunityPageModel { id: community }

    Timer {
        // The loads follow the page's first frame.
        interval: 0
        running: true
        onTriggered: community.open()
    }

    function searchChanged(text) {
        if (tabs.currentIndex !== 1)
            tabs.currentIndex = 1
        community.changeSearch(text)
    }

    appBar: ToolBar {
        objectName: "communityAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56 + tabs.implicitHeight
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                BackArrow {
                    objectName: "communityBack"
                    anchors.left: parent.left
                    anchors.leftMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "communityTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * 64)
                    elide: Text.ElideRight
                    text: qsTr("tCOMMUNITY")
                    font.pixelSize: 25
                }
                MessageActionIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            TabBar {
                id: tabs
                objectName: "communityTabs"
                Layout.fillWidth: true
                Material.background: "transparent"
                Material.accent: "white"
                TabButton { objectName: "communityOverviewTab"; text: qsTr("tOVERVIEW") }
                TabButton { objectName: "communitySearchTab"; text: qsTr("tSEARCH") }
            }
        }
    }

    body: Item {
        objectName: "communityBody"

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            CommunitySearchBar {
                id: searchBar
                Layout.fillWidth: true
                onSearchChanged: text => page.searchChanged(text)
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex

                Flickable {
                    objectName: "communityOverview"
                    clip: true
                    contentHeight: sections.implicitHeight + 12
                    ScrollBar.vertical: ScrollBar {}
                    Column {
                        id: sections
                        width: parent.width
                        GardenRow { name: "newest"; titleKey: qsTr("tNEWEST_GARDENS"); row: community.newest }
                        GardenRow { name: "bestRated"; titleKey: qsTr("tBEST_RATED_GARDENS"); row: community.bestRated }
                        GardenRow { name: "random"; titleKey: qsTr("tRANDOM_GARDENS"); row: community.random }
                    }
                }

                Item {
                    objectName: "communitySearchResults"
                    readonly property string state: community.searchState
                    Label {
                        objectName: "communityNoMatches"
                        anchors.fill: parent
                        anchors.margins: 24
                        visible: parent.state === "none"
                                 || (parent.state === "loaded" && community.searchResults.length === 0)
                        text: qsTr("tNO_MATCHING_GARDENS")
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    BusyIndicator {
                        objectName: "communitySearchBusy"
                        anchors.centerIn: parent
                        visible: parent.state === "loading"
                        running: visible
                    }
                    Label {
                        objectName: "communitySearchError"
                        anchors.centerIn: parent
                        visible: parent.state === "error"
                        text: "Fehler: " + community.searchErrorText
                    }
                    CommunityGardenList {
                        anchors.fill: parent
                        visible: parent.state === "loaded" && gardens.length > 0
                        gardens: community.searchResults
                    }
                }
            }
        }

        HelpOverlayWrapper { tour: "market" }
    }

    // A titled horizontal row of garden cards, 180 high.
    component GardenRow: Column {
        id: section
        property string name
        property string titleKey
        property var row: ({})
        readonly property string state: row.state || "loading"
        readonly property var gardens: row.gardens || []
        objectName: "communityRow_" + name
        width: parent ? parent.width : 0

        Label {
            objectName: "communityRowTitle_" + section.name
            x: 14
            width: section.width - 28
            topPadding: 12
            bottomPadding: 12
            text: section.titleKey
            font.bold: true
            font.pixelSize: 18
            elide: Text.ElideRight
        }
        Item {
            width: section.width
            height: 180
            BusyIndicator {
                objectName: "communityRowBusy_" + section.name
                anchors.centerIn: parent
                visible: section.state === "loading"
                running: visible
            }
            Label {
                objectName: "communityRowMessage_" + section.name
                anchors.centerIn: parent
                visible: section.state === "error" || (section.state === "loaded" && section.gardens.length === 0)
                text: section.state === "error" ? "Fehler: " + (section.row.errorText || "") : qsTr("tNO_GARDENS")
            }
            ListView {
                objectName: "communityRowList_" + section.name
                anchors.fill: parent
                leftMargin: 12
                rightMargin: 12
                visible: section.state === "loaded" && section.gardens.length > 0
                orientation: ListView.Horizontal
                spacing: 12
                clip: true
                model: section.gardens
                delegate: CommunityGardenCard { garden: modelData }
            }
        }
    }
}
