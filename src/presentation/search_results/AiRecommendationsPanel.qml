// After the catalogue results: the plants the AI search recommends that the results do
// not show, as plant cards, and those the catalogue lacks, as tiles that add them with
// the custom-plant wizard. Shows nothing until an AI search has an answer to show.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Home
import Hortana.PlantEditors
import Hortana.SearchResults

Item {
    id: root
    objectName: "aiRecommendationsPanel"

    // The page's AI search state.
    property var aiSearch: null

    width: ListView.view ? ListView.view.width : (GridView.view ? GridView.view.width : parent ? parent.width : 0)
    implicitHeight: recommendations.shown ? panel.implicitHeight + 16 : 0
    height: implicitHeight
    visible: recommendations.shown

    AiRecommendationsModel {
        id: recommendations
        aiSearch: root.aiSearch
    }

    readonly property color edibleColor: "#388E3C"
    readonly property color poisonColor: Material.color(Material.Red)

    function climateText(keys) {
        return keys.map(key => qsTr(key)).join(", ")
    }

    // A mark of one trait: the colour's pill with its icon and text.
    component Tag: Rectangle {
        id: tag
        property string text
        property string icon
        property color tint
        radius: 12
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        border.width: 1
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.4)
        implicitWidth: tagRow.implicitWidth + 16
        implicitHeight: tagRow.implicitHeight + 6
        Row {
            id: tagRow
            anchors.centerIn: parent
            spacing: 4
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 13
                text: tag.icon
                color: tag.tint
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: tag.text
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: tag.tint
                textFormat: Text.PlainText
            }
        }
    }

    // Made only while there is something to show: the panel follows every new list of
    // results as its footer, and most lists have no AI answer.
    Loader {
        id: panel
        y: 8
        width: parent.width
        active: recommendations.shown
        sourceComponent: box
    }

    Component {
        id: box
        Rectangle {
            objectName: "aiRecommendationsBox"
            visible: recommendations.shown
            implicitHeight: content.implicitHeight + 32
            color: Qt.rgba(Material.primaryColor.r, Material.primaryColor.g, Material.primaryColor.b, 0.05)
            Rectangle {
                width: parent.width
                height: 2
                color: root.Material.primaryColor
            }

            ColumnLayout {
                id: content
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8

                RowLayout {
                    spacing: 8
                    Label {
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        text: "auto_awesome"
                        color: root.Material.primaryColor
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("tAI_RECOMMENDATIONS_TITLE")
                        font.weight: Font.DemiBold
                        font.pixelSize: 16
                        elide: Text.ElideRight
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("tAI_RECOMMENDATIONS_HINT")
                    font.pixelSize: 12
                    color: root.Material.hintTextColor
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "aiRecommendationsInterpretation"
                    Layout.fillWidth: true
                    visible: recommendations.interpretation !== ""
                    text: recommendations.interpretation
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.italic: true
                    color: root.Material.hintTextColor
                    wrapMode: Text.Wrap
                }

                // The rows stand in a Column: a layout of this Qt may still read a row a new
                // model has just destroyed when its size changes before its next polish.
                Column {
                    id: cardRows
                    Layout.fillWidth: true
                    spacing: 8
                    visible: cardRepeater.count > 0
                    Repeater {
                        id: cardRepeater
                        model: recommendations.plants.length
                        Item {
                            id: cardSlot
                            required property int index
                            width: card.implicitWidth
                            height: card.implicitHeight
                            PlantCard {
                                id: card
                                objectName: "aiRecommendationCard"
                                cardWidth: Math.min(content.width, 500)
                                plants: recommendations.plants
                                index: cardSlot.index
                                onOpened: recommendations.openPlant(cardSlot.index)
                            }
                        }
                    }
                }

                Label {
                    objectName: "aiRecommendationsMissingTitle"
                    Layout.topMargin: 4
                    visible: recommendations.missing.length > 0
                    text: qsTr("tAI_REC_NOT_IN_DB")
                    font.weight: Font.DemiBold
                }
                // The rows stand in a Column: a layout of this Qt may still read a row a new
                // model has just destroyed when its size changes before its next polish.
                Column {
                    id: missingRows
                    Layout.fillWidth: true
                    spacing: 8
                    visible: missingRepeater.count > 0
                    Repeater {
                        id: missingRepeater
                        model: recommendations.missing
                        Pane {
                            id: tile
                            objectName: "aiMissingTile"
                            required property var modelData
                            readonly property var rec: modelData
                            readonly property bool hasTags: rec.growthFormKey !== "" || rec.edible || rec.poisonous
                            width: missingRows.width
                            Material.elevation: 1
                            padding: 12
                            background: Rectangle {
                                radius: 12
                                color: tile.Material.backgroundColor
                                border.color: Qt.rgba(0, 0, 0, 0.1)
                            }
                            contentItem: RowLayout {
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Label {
                                        objectName: "aiMissingLatin"
                                        Layout.fillWidth: true
                                        text: tile.rec.latin
                                        textFormat: Text.PlainText
                                        font.weight: Font.DemiBold
                                        font.italic: true
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        visible: tile.rec.common !== ""
                                        text: tile.rec.common
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        elide: Text.ElideRight
                                    }
                                    RowLayout {
                                        visible: tile.rec.climateKeys.length > 0
                                        spacing: 4
                                        Label {
                                            font.family: "Material Icons"
                                            font.pixelSize: 14
                                            text: "thermostat"
                                            color: root.Material.primaryColor
                                        }
                                        Label {
                                            objectName: "aiMissingClimate"
                                            Layout.fillWidth: true
                                            text: qsTr("tAI_REC_CLIMATE_LABEL") + ": " + root.climateText(tile.rec.climateKeys)
                                            textFormat: Text.PlainText
                                            font.pixelSize: 12
                                            font.weight: Font.DemiBold
                                            color: root.Material.primaryColor
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                    Flow {
                                        objectName: "aiMissingTags"
                                        Layout.fillWidth: true
                                        visible: tile.hasTags
                                        spacing: 6
                                        Tag {
                                            visible: tile.rec.growthFormKey !== ""
                                            text: tile.rec.growthFormKey !== "" ? qsTr(tile.rec.growthFormKey) : ""
                                            icon: "park"
                                            tint: root.Material.accentColor
                                        }
                                        Tag {
                                            visible: tile.rec.edible
                                            text: qsTr("tEDIBLE")
                                            icon: "restaurant"
                                            tint: root.edibleColor
                                        }
                                        Tag {
                                            visible: tile.rec.poisonous
                                            text: qsTr("tPOISON")
                                            icon: "warning"
                                            tint: root.poisonColor
                                        }
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        visible: tile.rec.reason !== ""
                                        text: tile.rec.reason
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        color: root.Material.hintTextColor
                                        wrapMode: Text.Wrap
                                    }
                                }
                                Button {
                                    objectName: "aiAddToDb"
                                    Layout.alignment: Qt.AlignVCenter
                                    font.capitalization: Font.MixedCase
                                    text: "\u002B  " + qsTr("tAI_ADD_TO_DB")
                                    onClicked: {
                                        const latin = tile.rec.latin
                                        PlantEditorFlows.openCustomPlantWizard(root, latin, null, plant => {
                                            if (plant)
                                                recommendations.markAdded(latin, plant)
                                        })
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
