// The one-year play's side panel: what blooms (with its honey) or bears fruit (with its
// yield) in the phase on show, one card per common name, over a statistics row of the
// living plants among them.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards
import Hortana.Panels
import Hortana.Statistics

Rectangle {
    id: panel
    objectName: "sequenceSidePanel"

    // [{name, count, badgeText, imageUrl, plant}], largest count first.
    property var groups: []
    property var stats: ({})
    property bool harvest: false
    property color phaseColour: "transparent"
    property string phaseKey: ""

    readonly property color accent: harvest ? "#E8A020" : "#E6C36C"
    readonly property string phaseIcon: harvest ? "eco" : "local_florist"

    // The phase colour at 28 % over black at 85 %, or black at 78 % without one.
    readonly property real layeredAlpha: 0.28 + 0.85 * (1 - 0.28)
    color: phaseColour.a === 0 ? Qt.rgba(0, 0, 0, 0.78)
                               : Qt.rgba(0.28 * phaseColour.r / layeredAlpha, 0.28 * phaseColour.g / layeredAlpha,
                                         0.28 * phaseColour.b / layeredAlpha, layeredAlpha)
    Behavior on color { ColorAnimation { duration: 600 } }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            Label {
                text: panel.phaseIcon
                font.family: "Material Icons"
                font.pixelSize: 22
                color: panel.accent
            }
            Label {
                objectName: "sequencePanelTitle"
                Layout.fillWidth: true
                text: qsTr(panel.harvest ? "tMAP_SEQ_HARVEST_PANEL_TITLE" : "tMAP_SEQ_BLOOM_PANEL_TITLE")
                      + " – " + qsTr(panel.phaseKey)
                color: panel.accent
                font.bold: true
                font.pixelSize: 16
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Rectangle {
                implicitWidth: Math.max(28, countText.implicitWidth + 16)
                implicitHeight: 24
                radius: 12
                color: Qt.rgba(1, 1, 1, 0.12)
                border.color: panel.accent
                Label {
                    id: countText
                    objectName: "sequencePanelCount"
                    anchors.centerIn: parent
                    text: String(panel.groups.length)
                    color: "white"
                    font.bold: true
                    font.pixelSize: 13
                }
            }
        }
        Rectangle {
            objectName: "sequencePanelHeaderDivider"
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.18)
        }

        // The statistics row of the living plants; it takes no space without them.
        Rectangle {
            objectName: "sequenceStatsRow"
            visible: panel.groups.length > 0 && panel.stats.shown === true
            Layout.fillWidth: true
            Layout.margins: visible ? 8 : 0
            Layout.preferredHeight: visible ? statsContent.implicitHeight + 20 : 0
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.07)

            Item {
                id: statsContent
                anchors.fill: parent
                anchors.margins: 10
                implicitHeight: panel.harvest ? Math.max(fruitBadge.implicitHeight, nutrientBars.implicitHeight)
                                              : Math.max(88, honeyBadge.implicitHeight)

                // Bloom: the blossom colours and the honey total, spaced evenly.
                RowLayout {
                    visible: !panel.harvest
                    anchors.fill: parent
                    spacing: 12
                    Item { Layout.fillWidth: true }
                    Item {
                        Layout.preferredWidth: 88
                        Layout.preferredHeight: 88
                        FlowerChart {
                            objectName: "sequenceFlowerChart"
                            anchors.fill: parent
                            visible: (panel.stats.colours || []).length > 0
                            shares: panel.stats.colours || []
                        }
                        // No occupied area: no shares to draw.
                        Rectangle {
                            objectName: "sequencePlaceholderDot"
                            visible: (panel.stats.colours || []).length === 0
                            anchors.fill: parent
                            radius: width / 2
                            color: Qt.rgba(1, 1, 1, 0.1)
                            Label {
                                anchors.centerIn: parent
                                text: "local_florist"
                                font.family: "Material Icons"
                                font.pixelSize: 36
                                color: Qt.rgba(1, 1, 1, 0.45)
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    IconWithRating {
                        id: honeyBadge
                        objectName: "sequenceHoneyTotal"
                        picture: "assets/images/honeyicon.png"
                        rating: panel.stats.honeyText || ""
                        tooltipKey: "tHONEY_YIELD_TOOLTIP"
                        size: 600
                        ratingBelow: true
                    }
                    Item { Layout.fillWidth: true }
                }

                // Harvest: the fruit total and the nutrient bars over the rest of the width.
                RowLayout {
                    visible: panel.harvest
                    anchors.fill: parent
                    spacing: 10
                    IconWithRating {
                        id: fruitBadge
                        objectName: "sequenceFruitTotal"
                        Layout.alignment: Qt.AlignVCenter
                        picture: "assets/images/fruit.png"
                        rating: panel.stats.fruitText || ""
                        tooltipKey: "tFRUIT_YIELD_TOOLTIP"
                        size: 600
                        ratingBelow: true
                    }
                    NutrientBarsTight {
                        id: nutrientBars
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        calories: panel.stats.calories || 0
                        carbohydrates: panel.stats.carbohydrates || 0
                        fat: panel.stats.fat || 0
                        protein: panel.stats.protein || 0
                    }
                }
            }
        }
        Rectangle {
            objectName: "sequenceStatsDivider"
            visible: panel.groups.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.18)
        }

        GridView {
            id: grid
            objectName: "sequencePanelGrid"
            visible: panel.groups.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            // 8 px around the grid and between the cards: each cell carries the gap at its right
            // and bottom, so the grid runs to the panel's edge.
            Layout.leftMargin: 8
            Layout.topMargin: 8
            clip: true
            cellWidth: Math.floor(width / 2)
            cellHeight: Math.round((cellWidth - 8) / 0.95) + 8
            model: panel.groups
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                width: grid.cellWidth
                height: grid.cellHeight
                SequencePlantCard {
                    width: parent.width - 8
                    height: parent.height - 8
                    group: modelData
                    harvest: panel.harvest
                }
            }
        }

        // Nothing in this phase.
        Item {
            objectName: "sequencePanelEmpty"
            visible: panel.groups.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 12
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: panel.phaseIcon
                    font.family: "Material Icons"
                    font.pixelSize: 64
                    color: Qt.rgba(1, 1, 1, 0.25)
                }
                Label {
                    objectName: "sequencePanelEmptyText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr(panel.harvest ? "tMAP_SEQ_PANEL_NO_FRUIT" : "tMAP_SEQ_PANEL_NO_BLOOM")
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }
        }
    }
}
