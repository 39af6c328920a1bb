// The events: entries of the category "event", offers and requests in two tabs, narrowed by
// a postal-code prefix; a new entry starts as an event.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Market

ResponsiveMainScaffold {
    id: page
    objectName: "eventsPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("MarketRoute")
    property string postalCode: ""
    property alias tabIndex: tabs.currentIndex

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarMarket { selectedIndex: 1 } }

    function openNewEventForm() {
        const entry = MarketActions.blankEntry("event")
        if (entry.userId)
            Destinations.activate({verb: "push", route: "MarketEntryFormRoute", args: {initialEntry: entry}})
    }

    appBar: ToolBar {
        objectName: "eventsAppBar"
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
                    objectName: "eventsBack"
                    anchors.left: parent.left
                    anchors.leftMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "eventsTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * 64)
                    elide: Text.ElideRight
                    text: qsTr("tEVENTS")
                    font.pixelSize: 25
                }
                AppBarMessageActions {
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            TabBar {
                id: tabs
                objectName: "eventsTabs"
                Layout.fillWidth: true
                Material.background: "transparent"
                Material.accent: "white"
                TabButton { objectName: "eventsTabOffers"; text: qsTr("tOFFERS") }
                TabButton { objectName: "eventsTabRequests"; text: qsTr("tREQUESTS") }
            }
        }
    }

    body: Item {
        objectName: "eventsBody"

        ColumnLayout {
            anchors.fill: parent
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 8
                spacing: 8
                PostalCodeFilterField {
                    Layout.fillWidth: true
                    onFilterChanged: text => page.postalCode = text
                }
                RoundButton {
                    objectName: "eventsAddEntry"
                    text: "add"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    highlighted: true
                    onClicked: page.openNewEventForm()
                    ToolTip.text: qsTr("tADD_NEW_ENTRY")
                    ToolTip.visible: hovered
                }
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex
                MarketEntryList { source: "eventOffers"; postalCode: page.postalCode }
                MarketEntryList { source: "eventRequests"; postalCode: page.postalCode }
            }
        }
    }
}
