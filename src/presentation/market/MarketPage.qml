// The market: all entries, offers and requests in three tabs, narrowed by a postal-code
// prefix and a category; opening it marks the market seen. New entries start from the app
// bar, the events page from its calendar button.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Help
import Hortana.Market

ResponsiveMainScaffold {
    id: page
    objectName: "marketPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("MarketRoute")
    property string postalCode: ""
    property string category: ""
    property alias tabIndex: tabs.currentIndex

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarMarket { selectedIndex: 1 } }

    // Once, after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: MarketActions.markMarketSeen()
    }

    function openNewEntryForm() {
        const entry = MarketActions.blankEntry("")
        if (entry.userId)
            Destinations.activate({verb: "push", route: "MarketEntryFormRoute", args: {initialEntry: entry}})
    }

    appBar: ToolBar {
        objectName: "marketAppBar"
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
                    objectName: "marketBack"
                    anchors.left: parent.left
                    anchors.leftMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "marketTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * 150)
                    elide: Text.ElideRight
                    text: qsTr("tMARKET")
                    font.pixelSize: 25
                }
                AppBarMessageActions {
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    ToolButton {
                        objectName: "marketEventsButton"
                        text: "event"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 22
                        onClicked: Destinations.activate({verb: "push", route: "EventsRoute"})
                        ToolTip.text: qsTr("tEVENTS")
                        ToolTip.visible: hovered
                    }
                    ToolButton {
                        objectName: "marketAddEntry"
                        text: "edit_note"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 22
                        onClicked: page.openNewEntryForm()
                        ToolTip.text: qsTr("tADD_NEW_ENTRY")
                        ToolTip.visible: hovered
                    }
                }
            }
            TabBar {
                id: tabs
                objectName: "marketTabs"
                Layout.fillWidth: true
                Material.background: "transparent"
                Material.accent: "white"
                TabButton { objectName: "marketTabAll"; text: qsTr("tALL") }
                TabButton { objectName: "marketTabOffers"; text: qsTr("tOFFERS") }
                TabButton { objectName: "marketTabRequests"; text: qsTr("tREQUESTS") }
            }
        }
    }

    body: Item {
        objectName: "marketBody"

        ColumnLayout {
            anchors.fill: parent
            spacing: 4

            PostalCodeFilterField {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 8
                onFilterChanged: text => page.postalCode = text
            }

            ListView {
                objectName: "marketCategoryFilter"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                Layout.leftMargin: 8
                orientation: ListView.Horizontal
                spacing: 6
                clip: true
                model: [""].concat(MarketVocabulary.categories)
                // A filter chip: outlined, filled in the primary colour while chosen.
                delegate: Button {
                    objectName: "marketCategory_" + (modelData === "" ? "all" : modelData)
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    checkable: true
                    checked: page.category === modelData
                    flat: true
                    font.capitalization: Font.MixedCase
                    Material.foreground: checked ? "white" : undefined
                    background: Rectangle {
                        implicitHeight: 32
                        radius: 8
                        color: parent.checked ? parent.Material.primary : "transparent"
                        border.color: parent.checked ? parent.Material.primary : "#9E9E9E"
                    }
                    text: modelData === "" ? qsTr("tALL") : qsTr(modelData)
                    onClicked: page.category = (modelData === "" || page.category === modelData) ? "" : modelData
                }
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex
                MarketEntryList { source: "all"; category: page.category; postalCode: page.postalCode }
                MarketEntryList { source: "offers"; category: page.category; postalCode: page.postalCode }
                MarketEntryList { source: "requests"; category: page.category; postalCode: page.postalCode }
            }
        }

        HelpOverlayWrapper { tour: "market" }
    }
}
