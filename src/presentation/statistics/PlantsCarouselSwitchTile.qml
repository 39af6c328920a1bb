// Plants of the garden dashboard in one auto-scrolling row per growth type: recommended
// plants or the garden's own, sorted by a plant value, with autoplay that is remembered.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics

Column {
    id: tile

    property alias garden: carousels.garden
    readonly property alias carousels: carousels
    readonly property alias sortSheet: sortSheet

    spacing: 8

    PlantsCarouselSwitch { id: carousels }

    RowLayout {
        width: parent.width
        Label {
            text: qsTr("tPLANTS")
            font.bold: true
            font.pixelSize: 18
            Layout.fillWidth: true
        }
        Row {
            Button {
                objectName: "carouselRecommended"
                text: qsTr("tRECOMMENDED")
                checkable: true
                checked: carousels.mode === "recommended"
                onClicked: carousels.mode = "recommended"
            }
            Button {
                objectName: "carouselInGarden"
                text: qsTr("tIN_GARDEN")
                checkable: true
                checked: carousels.mode === "ingarden"
                onClicked: carousels.mode = "ingarden"
            }
        }
    }

    RowLayout {
        width: parent.width
        ToolButton {
            objectName: "carouselAutoplay"
            text: carousels.autoplay ? "⏸" : "▶"
            font.pixelSize: 20
            ToolTip.visible: hovered
            ToolTip.text: carousels.autoplay ? qsTr("tPAUSE_AUTOPLAY") : qsTr("tSTART_AUTOPLAY")
            onClicked: carousels.toggleAutoplay()
        }
        Item { Layout.fillWidth: true }
        Label {
            text: qsTr("tSORTED_BY")
            font.pixelSize: 12
        }
        Label {
            objectName: "carouselSortLabel"
            text: qsTr(carousels.sortLabel)
            font.bold: true
            font.underline: true
            TapHandler { onTapped: sortSheet.open() }
        }
        ToolButton {
            objectName: "carouselSortDirection"
            text: carousels.ascending ? "↑" : "↓"
            ToolTip.visible: hovered
            ToolTip.text: qsTr("tSORT_DIRECTION")
            onClicked: carousels.toggleDirection()
        }
    }

    Item {
        id: content
        objectName: "carouselContent"
        width: parent.width
        height: carousels.mode === "recommended" && carousels.recommendedState !== "SUCCESS"
                && carousels.recommendedState !== "SUCCESS_FILTERED"
                ? (carousels.recommendedState === "LOADING" || carousels.recommendedState === "INITIAL" ? 200 : 0)
                : (carousels.recommendedEmpty ? 200 : carousels.contentHeight)
        clip: true

        BusyIndicator {
            anchors.centerIn: parent
            running: visible
            visible: carousels.mode === "recommended"
                     && (carousels.recommendedState === "LOADING" || carousels.recommendedState === "INITIAL")
        }
        Label {
            objectName: "carouselNoRecommended"
            anchors.centerIn: parent
            visible: carousels.mode === "recommended" && carousels.recommendedEmpty
            text: qsTr("tNO_RECOMMENDED_PLANTS")
        }

        // The rows cross-fade when the mode changes.
        Loader {
            id: rows
            objectName: "carouselRows"
            width: parent.width
            opacity: 1
            sourceComponent: carousels.mode === "ingarden" ? gardenRows
                           : carousels.recommendedPlants.length > 0 ? recommendedRows : null
        }
        Component {
            id: gardenRows
            GardenPlantCarouselsByGrowType {
                width: rows.width
                gardenPlants: carousels.garden ? carousels.garden.plants : null
                garden: carousels.garden
                sortCategory: carousels.sortCategory
                ascending: carousels.ascending
                autoplay: carousels.autoplay
            }
        }
        Component {
            id: recommendedRows
            RecommendedPlantCarousels {
                width: rows.width
                plants: carousels.recommendedPlants
                garden: carousels.garden
                sortCategory: carousels.sortCategory
                ascending: carousels.ascending
                autoplay: carousels.autoplay
            }
        }
        SequentialAnimation {
            id: fade
            NumberAnimation { target: rows; property: "opacity"; to: 0; duration: 125 }
            NumberAnimation { target: rows; property: "opacity"; to: 1; duration: 125 }
        }
        Connections {
            target: carousels
            function onModeChanged() { fade.restart() }
        }
    }

    Popup {
        id: sortSheet
        objectName: "carouselSortSheet"
        parent: Overlay.overlay
        modal: true
        width: parent ? parent.width : 0
        x: 0
        y: parent ? parent.height - height : 0
        padding: 0
        background: Rectangle { color: "white"; radius: 12 }

        contentItem: ListView {
            implicitHeight: Math.min(contentHeight, 14 * 44)
            model: carousels.sortCategories
            delegate: ItemDelegate {
                objectName: "carouselSortOption" + index
                width: ListView.view.width
                height: 44
                contentItem: RowLayout {
                    spacing: 12
                    SafeAssetImage {
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        path: modelData.image
                        fit: Image.PreserveAspectFit
                    }
                    Label {
                        text: qsTr(modelData.label)
                        Layout.fillWidth: true
                    }
                    Label {
                        text: index === carousels.sortCategory ? "✓" : ""
                        font.bold: true
                    }
                }
                onClicked: {
                    carousels.sortCategory = index
                    sortSheet.close()
                }
            }
        }
    }

    // Recommendations are asked for once, after the first frame.
    Component.onCompleted: Qt.callLater(carousels.requestRecommendations)
}
