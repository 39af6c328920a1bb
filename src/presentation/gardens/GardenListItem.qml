// One garden in the overview's list: its type icon, name and living plants with their area
// and food yield; the main garden is starred and framed. Expanded, a carousel of the
// garden's statistics panels and its award progress follow. Figures follow future mode.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Garden
import Hortana.Gardens
import Hortana.Neighbours
import Hortana.Panels
import Hortana.Statistics

Item {
    id: listItem
    objectName: "gardenListItem_" + row.gardenId

    // The overview's row of this garden (its model roles).
    property var row: ({})
    // "listTile" is the only style; the item looks the same whatever it is.
    property string style: "listTile"
    property GardensOverviewState overview: null
    readonly property bool isMain: row.isMain === true
    readonly property bool expanded: row.expanded === true

    implicitHeight: content.implicitHeight

    function openGarden() {
        if (row.gardenId !== undefined)
            Destinations.activate({verb: "replace", route: "GardenDetailRoute", args: {gardenId: row.gardenId}})
    }
    function openSlot(plants, slot, titleKey, kind) {
        if (!plants || plants.length === 0)
            return
        const url = ComponentSlots.find("GardenPlantDialog")
        if (url.toString() === "")
            return
        const component = Qt.createComponent(url)
        Dialogs.open(component, listItem, {plants: plants, slot: slot, titleKey: titleKey, kind: kind})
    }

    Column {
        id: content
        width: listItem.width

        Rectangle {
            id: frame
            objectName: "gardenListItemFrame"
            width: parent.width
            height: tile.implicitHeight + (listItem.isMain ? 8 : 0)
            radius: listItem.isMain ? 12 : 0
            color: listItem.isMain ? Qt.rgba(listItem.Material.primary.r, listItem.Material.primary.g, listItem.Material.primary.b, 0.06)
                               : "transparent"
            border.width: listItem.isMain ? 2.5 : 0
            border.color: "#FFC107"

            ItemDelegate {
                id: tile
                objectName: "gardenListItemTile"
                x: listItem.isMain ? 12 : 0
                y: listItem.isMain ? 4 : 0
                width: parent.width - 2 * x
                padding: 8
                onClicked: listItem.openGarden()
                contentItem: RowLayout {
                    spacing: 12
                    Item {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        Layout.alignment: Qt.AlignVCenter
                        Label {
                            objectName: "gardenTypeIcon"
                            anchors.centerIn: parent
                            text: listItem.row.typeIcon || "yard"
                            font.family: "Material Icons"
                            font.pixelSize: 40
                            color: listItem.Material.primary
                        }
                        Label {
                            objectName: "mainGardenStar"
                            visible: listItem.isMain
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: -4
                            text: "star"
                            font.family: "Material Icons"
                            font.pixelSize: 16
                            color: "#FFC107"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            objectName: "gardenListItemTitle"
                            text: (listItem.isMain ? "⭐ " : "") + (listItem.row.name || "")
                            font.bold: true
                            font.pixelSize: 16
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        RowLayout {
                            spacing: 8
                            Layout.fillWidth: true
                            Label {
                                objectName: "gardenListItemCount"
                                text: listItem.row.countText || ""
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                opacity: 0.8
                                Layout.fillWidth: true
                            }
                            HorizontalValueBar {
                                value: listItem.row.aliveArea || 0
                                maximum: listItem.row.referenceArea || 0
                            }
                        }
                        GardenPlantNutrientBars {
                            Layout.fillWidth: true
                            calories: listItem.row.calories || 0
                            carbohydrates: listItem.row.carbohydrates || 0
                            fat: listItem.row.fat || 0
                            protein: listItem.row.protein || 0
                            barHeight: 4
                        }
                    }
                    ToolButton {
                        objectName: "gardenListItemExpand"
                        text: listItem.expanded ? "expand_less" : "expand_more"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 26
                        onClicked: if (listItem.overview && listItem.row.gardenId !== undefined)
                                       listItem.overview.toggleExpansion(listItem.row.gardenId)
                    }
                }
            }
        }

        Loader {
            objectName: "gardenListItemExpanded"
            width: parent.width
            active: listItem.expanded
            visible: active
            sourceComponent: Column {
                spacing: 8
                topPadding: 8
                bottomPadding: 8
                PanelCarousel {
                    width: parent.width
                    height: 110
                    // The plants-by-type view shows once the dashboard feature has built it.
                    panels: (ComponentSlots.find("GardenPlantsByTypeWidget").toString() !== "" ? [byTypePanel] : [])
                            .concat([ratingPanel, calendarPanel, selfSufficiencyPanel, honeyPanel, yieldPanel,
                                     moneyPanel, firewoodPanel])
                }
                GardenAwardsProgressSection {
                    width: parent.width
                    garden: listItem.row.shownGarden
                    mode: "barOnly"
                }

                Component {
                    id: byTypePanel
                    SafeLoader {
                        source: ComponentSlots.find("GardenPlantsByTypeWidget")
                        active: source.toString() !== ""
                        onLoaded: item.garden = Qt.binding(() => listItem.row.shownGarden)
                    }
                }
                Component {
                    id: ratingPanel
                    GardenRatingRow {
                        gardenPlants: listItem.row.alivePlants
                        withPollinators: true
                        size: 400
                    }
                }
                Component {
                    id: calendarPanel
                    GardenCalendarStatefulWidget {
                        gardenPlants: listItem.row.alivePlants
                        gardenRevision: listItem.overview ? listItem.overview.yearsAhead : 0
                        onBlossomTap: (slot, plants, count) => listItem.openSlot(plants, slot, "FLOWERINGPLANTS", "blossom")
                        onFruitTap: (slot, plants, count) => listItem.openSlot(plants, slot, "FRUITINGPLANTS", "fruit")
                    }
                }
                Component { id: selfSufficiencyPanel; GardenSelfSufficiencyPanel { garden: listItem.row.shownGarden } }
                Component { id: honeyPanel; GardenFlowerHoneyPanel { garden: listItem.row.shownGarden } }
                Component { id: yieldPanel; GardenYieldPanel { garden: listItem.row.shownGarden } }
                Component { id: moneyPanel; GardenMoneyPanel { garden: listItem.row.shownGarden } }
                Component {
                    id: firewoodPanel
                    GardenFirewoodPanel { garden: listItem.row.shownGarden; showSelfSufficiency: false }
                }
            }
        }
    }
}
