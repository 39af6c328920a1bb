// The quick look at one public garden, rising from the bottom: name, like, full page and
// close; the owner line; description, vision, species, plants by layer, the rating and
// calendar panels and the latest events; and a button to write to the owner.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Neighbours
import Hortana.Panels
import Hortana.PlantList
import Hortana.Social
import Hortana.Statistics
import Hortana.Community

Drawer {
    id: popup
    objectName: "communityGardenPopup"

    // The whole public garden (CommunityGardenOpening.opened).
    property var garden
    readonly property alias model: popupModel
    readonly property var values: popupModel.values
    readonly property bool showChart: chartShown
    property bool chartShown: false

    edge: Qt.BottomEdge
    width: parent ? parent.width : 600
    height: parent ? parent.height * 0.9 : 700
    padding: 0
    background: Rectangle {
        color: popup.Material.backgroundColor
        radius: 22
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 22; color: parent.color }
    }

    CommunityGardenPopupModel {
        id: popupModel
        garden: popup.garden
        onOwnerProfileFound: userId => {
            popup.close()
            Destinations.activate({verb: "push", route: "UserProfileRoute", args: {userId: userId}})
        }
    }
    GardenEntryMessageBottomSheet { id: message }

    function openGardenPage() {
        const id = Number(values.gardenId)
        popup.close()
        Destinations.activate({verb: "push", route: "PublicGardenRoute", args: {gardenId: id}})
    }
    // "tFROM" nickname ["tIN" postal code]; an empty nickname still leaves the blanks.
    readonly property string ownerLine: qsTr("tFROM") + " " + (values.nickname || "") + " "
                                        + (values.hasPostalCode ? qsTr("tIN") + " " + values.postalCode : "")
    readonly property string contactLabel: ((values.nickname || "").length > 15 ? qsTr("tUSER") : (values.nickname || ""))
                                           + " " + qsTr("tTOCONTACT")
    function openMonth(plants, slot, titleKey, kind) {
        if (!plants || plants.length === 0)
            return
        const url = ComponentSlots.find("GardenPlantDialog")
        if (url.toString() === "")
            return
        Dialogs.open(Qt.createComponent(url), popup.contentItem, {plants: plants, slot: slot, titleKey: titleKey, kind: kind})
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "popupGardenName"
                Layout.fillWidth: true
                text: popup.values.name || ""
                font.pixelSize: 24
                font.bold: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Loader {
                active: popup.values.gardenId !== undefined
                sourceComponent: GardenLikeButton {
                    objectName: "popupLike"
                    gardenId: popup.values.gardenId
                    likesCount: popup.values.likesCount || 0
                    iconSize: 26
                    fontSize: 14
                }
            }
            ToolButton {
                objectName: "popupOpenPage"
                text: "open_in_full"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.text: qsTr("tOPEN_GARDEN_PAGE")
                ToolTip.visible: hovered
                onClicked: popup.openGardenPage()
            }
            ToolButton {
                objectName: "popupClose"
                text: "close"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: popup.close()
            }
        }

        Label {
            objectName: "popupOwnerLine"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: popup.ownerLine
            color: popup.Material.accent
            font.bold: true
            font.underline: true
            elide: Text.ElideRight
            TapHandler { onTapped: popupModel.openOwnerProfile() }
        }

        Flickable {
            objectName: "popupScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: body.implicitHeight
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: body
                width: parent.width
                spacing: 8

                SectionLabel { text: qsTr("tGARDEN_DESCRIPTION") }
                BodyText { objectName: "popupDescription"; text: popup.values.description || "" }

                Column {
                    objectName: "popupVision"
                    width: parent.width
                    spacing: 8
                    visible: popup.values.hasVision === true
                    SectionLabel { text: qsTr("tDD_PAGE_TITLE") }
                    BodyText { objectName: "popupVisionText"; text: popup.values.visionText || "" }
                    Label {
                        objectName: "popupChartLink"
                        text: popup.chartShown ? qsTr("tHIDE_CHART") : qsTr("tSHOW_CHART")
                        color: popup.Material.accent
                        font.bold: true
                        font.underline: true
                        TapHandler { onTapped: popup.chartShown = !popup.chartShown }
                    }
                    Loader {
                        active: popup.chartShown
                        visible: active
                        sourceComponent: VisionWeightRadarChart {
                            weights: popup.values.visionWeights || []
                            labelIcons: ({"Self-Sufficiency": "eco", "Autarky": "offline_bolt", "Creativity": "brush",
                                          "Wellness": "spa", "Therapy": "favorite", "Events": "groups",
                                          "Sales": "store", "Movement": "directions_walk", "Learning": "school"})
                        }
                    }
                }

                SectionLabel { text: qsTr("tVARIETY_OVERVIEW") }
                BodyText { objectName: "popupSpecies"; text: popup.values.speciesText || "" }

                SectionLabel { text: qsTr("tPLANTS_OVERVIEW") }
                Column {
                    objectName: "popupLayers"
                    width: parent.width
                    Repeater {
                        model: popupModel.layers
                        Column {
                            id: group
                            objectName: "popupLayer_" + modelData.key
                            width: parent.width
                            readonly property var entry: modelData
                            PlantSectionHeader {
                                width: parent.width
                                sectionKey: group.entry.key
                                title: qsTr("tLAYER_" + group.entry.key)
                                figures: group.entry.figures
                                expanded: group.entry.expanded
                                closesSection: !group.entry.expanded
                                titleSize: 14
                                spacingUnit: 12
                                onToggled: popupModel.toggleLayer(group.entry.key)
                            }
                            Repeater {
                                model: group.entry.expanded ? group.entry.rows : []
                                PlantSectionRow {
                                    width: group.width
                                    sectionKey: group.entry.key
                                    emoji: modelData.emoji
                                    text: modelData.text
                                    ageText: modelData.age + qsTr("tAGESUFFIX")
                                    areaText: modelData.areaText
                                    closesSection: index === group.entry.rows.length - 1
                                    titleSize: 14
                                    spacingUnit: 12
                                }
                            }
                        }
                    }
                }

                Item {
                    objectName: "popupPanels"
                    width: parent.width
                    height: popupModel.panelsState === "loaded" ? 110 : popupModel.panelsState === "loading" ? 140 : 48
                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: popupModel.panelsState === "loading"
                        running: visible
                        Material.accent: "#FFC107"
                    }
                    Label {
                        objectName: "popupPanelsError"
                        anchors.centerIn: parent
                        visible: popupModel.panelsState === "error"
                        text: qsTr("tERROR_LOADING_PLANTS")
                    }
                    Loader {
                        anchors.fill: parent
                        active: popupModel.panelsState === "loaded"
                        sourceComponent: PanelCarousel {
                            panels: [ratingPanel, calendarPanel]
                        }
                    }
                    Component {
                        id: ratingPanel
                        GardenRatingRow {
                            gardenPlants: popupModel.fullPlants
                            withPollinators: true
                            size: 400
                        }
                    }
                    Component {
                        id: calendarPanel
                        GardenCalendarStatefulWidget {
                            objectName: "popupCalendar"
                            gardenPlants: popupModel.fullPlants
                            gardenRevision: 0
                            onBlossomTap: (slot, plants, count) => popup.openMonth(plants, slot, "FLOWERINGPLANTS", "blossom")
                            onFruitTap: (slot, plants, count) => popup.openMonth(plants, slot, "FRUITINGPLANTS", "fruit")
                        }
                    }
                }

                RecentGardenEventsWidget {
                    width: parent.width
                    gardenId: popup.values.gardenId !== undefined ? popup.values.gardenId : 0
                    limit: 20
                    publicGarden: true
                }

                Button {
                    objectName: "popupOpenPageButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: qsTr("tOPEN_GARDEN_PAGE")
                    icon.source: ""
                    onClicked: popup.openGardenPage()
                }
            }
        }

        Button {
            objectName: "popupContact"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            visible: popup.values.hasOwner === true
            text: popup.contactLabel
            highlighted: true
            onClicked: message.show(popup.values)
        }
    }

    component SectionLabel: Label {
        font.pixelSize: 16
        font.weight: Font.Medium
        topPadding: 8
    }
    component BodyText: Label {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }
}
