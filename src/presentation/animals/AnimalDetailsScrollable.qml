// Everything the catalogue holds about one animal: its trading card (at most as wide as the
// view and at most 1.35 × as high as wide), the photo credit, and the tabs "tUSAGE",
// "tDESCRIPTION" and "tCARE" in a box 0.8 × the view's height, each scrolling on its own.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantDetails
import Hortana.Animals

Flickable {
    id: view
    objectName: "animalDetailsScrollable"

    // An Animal value.
    property var animal
    readonly property alias figures: figures
    readonly property alias currentTab: tabs.currentIndex

    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    AnimalDetailsFigures {
        id: figures
        animal: view.animal
    }

    Column {
        id: column
        width: view.width
        spacing: 8

        AnimalDetailsTCGCard {
            id: card
            objectName: "animalDetailsCard"
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property real boxHeight: Math.min(view.height, 1.35 * view.width)
            width: Math.min(view.width, boxHeight * 5 / 7)
            height: boxHeight
            animal: view.animal
        }
        Label {
            objectName: "animalDetailsCredit"
            visible: figures.creditLine !== ""
            width: parent.width
            leftPadding: 12
            rightPadding: 12
            text: figures.creditLine
            font.pixelSize: 11
            opacity: 0.6
            wrapMode: Text.WordWrap
        }
        Rectangle {
            width: parent.width
            height: tabs.height + 12
            color: view.Material.primary
            TabBar {
                id: tabs
                objectName: "animalDetailsTabs"
                anchors.centerIn: parent
                width: parent.width - 12
                background: null
                Repeater {
                    // fixed for the layout's life
                    model: ["tUSAGE", "tDESCRIPTION", "tCARE"]
                    TabButton {
                        id: tab
                        required property string modelData
                        required property int index
                        objectName: "animalDetailsTab_" + modelData
                        text: qsTr(modelData)
                        contentItem: Label {
                            text: tab.text
                            color: "white"
                            opacity: tab.checked ? 1 : 0.7
                            font.bold: tab.checked
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                        background: Rectangle {
                            radius: height / 2
                            color: tab.checked ? view.Material.accent : "transparent"
                        }
                    }
                }
            }
        }
        StackLayout {
            id: tabBox
            objectName: "animalDetailsTabBox"
            width: parent.width
            height: 0.8 * view.height
            currentIndex: tabs.currentIndex

            TabPane {
                objectName: "animalUsageTab"
                Pane {
                    objectName: "animalProductsCard"
                    visible: figures.productRows.length > 0
                    width: parent.width
                    Material.elevation: 1
                    background: Rectangle { radius: 10; color: view.Material.dialogColor }
                    Column {
                        width: parent.width
                        spacing: 6
                        Label {
                            text: qsTr("tPRODUCTS")
                            font.bold: true
                            font.pixelSize: 16
                        }
                        Repeater {
                            model: figures.productRows
                            RowLayout {
                                required property var modelData
                                objectName: "animalProductRow"
                                width: parent.width
                                Label {
                                    Layout.fillWidth: true
                                    text: modelData.label
                                    font.weight: Font.DemiBold
                                    elide: Text.ElideRight
                                }
                                Label {
                                    objectName: "animalProductFacts"
                                    text: modelData.text
                                    horizontalAlignment: Text.AlignRight
                                }
                            }
                        }
                    }
                }
                AnimalInfoCard {
                    objectName: "animalEdibleCard"
                    titleKey: "tEDIBLE"
                    value: figures.edibleText
                    ratingImage: "assets/images/mouth.png"
                    ratingValue: figures.ratings[0]
                }
                AnimalInfoCard {
                    objectName: "animalMedicineCard"
                    titleKey: "tMEDICINE"
                    value: figures.medicineText
                    ratingImage: "assets/images/heart.png"
                    ratingValue: figures.ratings[1]
                }
                AnimalInfoCard {
                    objectName: "animalOtherUseCard"
                    titleKey: "tOTHERUSE"
                    value: figures.otherUseText
                    ratingImage: "assets/images/hands.png"
                    ratingValue: figures.ratings[2]
                }
            }
            TabPane {
                objectName: "animalDescriptionTab"
                AnimalInfoCard { titleKey: "tSPECIALTY"; value: figures.specialtyText }
                AnimalInfoCard { titleKey: "tDISTRIBUTION"; value: figures.distributionText }
                AnimalInfoCard { titleKey: "tFAMILY"; value: figures.familyText }
            }
            TabPane {
                objectName: "animalCareTab"
                AnimalInfoCard { titleKey: "tCARE"; value: figures.careText }
                Pane {
                    objectName: "animalKeyFiguresCard"
                    visible: figures.keyFigures.length > 0
                    width: parent.width
                    Material.elevation: 1
                    background: Rectangle { radius: 10; color: view.Material.dialogColor }
                    Column {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: figures.keyFigures
                            RowLayout {
                                required property var modelData
                                objectName: "animalKeyFigure"
                                width: parent.width
                                Label {
                                    Layout.fillWidth: true
                                    text: qsTr(modelData.labelKey)
                                    wrapMode: Text.WordWrap
                                }
                                Label {
                                    objectName: "animalKeyFigureValue"
                                    text: modelData.value
                                    font.weight: Font.DemiBold
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // One tab's content, scrolling on its own.
    component TabPane: Flickable {
        default property alias cards: tabColumn.data
        contentHeight: tabColumn.implicitHeight + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: tabColumn
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 8
        }
    }
    // A catalogue text as a titled card; the translation of "tUNKNOWN" without one.
    component AnimalInfoCard: InfoCard {
        property var value
        text: value !== undefined && value !== null ? value : qsTr("tUNKNOWN")
    }
}
