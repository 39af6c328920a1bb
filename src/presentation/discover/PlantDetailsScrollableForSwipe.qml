// The top plant's details in the swipe page's panel: its uses, description, care and
// community in four tabs, each scrolling on its own. A new plant starts on the first tab
// (the page makes a new one per plant).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Neighbours
import Hortana.PlantDetails as Details

Item {
    id: details
    objectName: "plantDetailsForSwipe"
    // The catalogue plant's map form.
    property var plant: ({})
    readonly property alias currentTab: tabs.currentIndex

    function textOf(key) {
        const value = details.plant[key]
        return value === undefined || value === null ? "" : String(value)
    }

    TabBar {
        id: tabs
        objectName: "swipeDetailsTabs"
        width: parent.width
        Material.background: AppRoot.theme.strongAccent
        Repeater {
            model: ["tUSAGE", "tDESCRIPTION", "tCARE", "tCOMMUNITY"]
            TabButton {
                id: tab
                objectName: "swipeTab_" + modelData
                text: qsTr(modelData)
                font.capitalization: Font.MixedCase
                contentItem: Label {
                    text: tab.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: tab.checked ? "white" : Qt.rgba(1, 1, 1, 0.7)
                }
                background: Rectangle {
                    anchors.fill: parent
                    anchors.margins: 6
                    radius: height / 2
                    color: tab.checked ? "#7CB342" : "transparent"
                }
            }
        }
    }
    StackLayout {
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: tabs.currentIndex
        ScrollingTab {
            Details.PlantUsage {
                width: parent.width
                plant: details.plant
            }
        }
        ScrollingTab {
            Details.PlantDescriptionCard {
                width: parent.width
                plant: details.plant
            }
            InfoCard {
                objectName: "distributionCard"
                width: parent.width
                titleKey: "tDISTRIBUTION"
                text: details.textOf("distribution")
            }
            InfoCard {
                objectName: "habitatCard"
                width: parent.width
                titleKey: "tHABITAT"
                text: details.textOf("habitat")
            }
        }
        ScrollingTab {
            InfoCard {
                id: cultivation
                objectName: "cultivationCard"
                width: parent.width
                titleKey: "tCULTIVATION"
                text: details.textOf("cultivation_text")
            }
            InfoCard {
                id: propagation
                objectName: "propagationCard"
                width: parent.width
                titleKey: "tPROPAGATION"
                text: details.textOf("propagation_text")
            }
            Label {
                objectName: "careEmpty"
                width: parent.width
                topPadding: 24
                visible: !cultivation.known && !propagation.known
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("tNO_CARE_NOTES")
                opacity: 0.8
            }
        }
        Details.PlantCommentsWidget {
            plant: details.plant
        }
    }

    // A column of cards 6 apart that scrolls by itself, stopping at its ends.
    component ScrollingTab: Flickable {
        id: flick
        default property alias cards: column.data
        contentWidth: width
        contentHeight: column.implicitHeight + 24 + 60
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: 12
            y: 12
            width: flick.width - 24
            spacing: 6
        }
    }
}
