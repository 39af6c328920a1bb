// How long a garden's food would feed one person: switches for annual crops, optional
// plants and the garden's animals (which can be added, opened and deleted here), the fruit
// weight, the coverage text and the shares of one person's yearly needs.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Animals
import Hortana.SelfSufficiency

Column {
    id: food
    objectName: "gardenSelfSufficiencyFood"

    property GardenHandle garden: null
    readonly property alias model: figures

    width: parent ? parent.width : implicitWidth
    spacing: 8

    FoodSelfSufficiencyModel {
        id: figures
        garden: food.garden
    }

    function addAnimal() {
        // The future view's garden is simulated: animals join the garden as it is now.
        if (!figures.hasGardenId) {
            SnackBars.show(qsTr("tADD_ANIMAL_NOW_ONLY"), "info")
            return
        }
        AnimalFlows.showAnimalPicker(food, animal => {
            if (animal)
                AnimalFlows.showAddGardenAnimalDialog(animal, food, figures.gardenId, undefined, record => {
                    if (record)
                        figures.addAnimal(record)
                })
        })
    }
    // The page of the row's whole record; the list is read again when it closes.
    function openAnimal(row) {
        AnimalFlows.openGardenAnimalDetail(figures.recordAt(row), changed => figures.loadAnimals())
    }

    Label {
        objectName: "foodTitle"
        width: parent.width
        text: qsTr("tFOOD_SELF_SUFFICIENCY")
        font.pixelSize: 16
        font.bold: true
        wrapMode: Text.WordWrap
    }

    RowLayout {
        width: parent.width
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 0
            SwitchLine {
                objectName: "includeAnnualsSwitch"
                label: qsTr("tINCLUDE_ANNUALS_SHORT")
                checked: figures.includeAnnuals
                onToggled: on => figures.includeAnnuals = on
            }
            SwitchLine {
                objectName: "includeOptionalsSwitch"
                label: qsTr("tINCLUDE_OPTIONALS_SHORT")
                checked: figures.includeOptionals
                onToggled: on => figures.includeOptionals = on
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SwitchLine {
                    objectName: "includeAnimalsSwitch"
                    Layout.fillWidth: false
                    label: qsTr("tINCLUDE_ANIMALS_SHORT")
                    checked: figures.includeAnimals
                    onToggled: on => figures.includeAnimals = on
                }
                CustomIconButton {
                    objectName: "addAnimalButton"
                    iconName: "add_circle_outline"
                    tooltipKey: "tADD_ANIMAL"
                    opacity: figures.hasGardenId ? 1 : 0.4
                    onClicked: food.addAnimal()
                }
            }
        }
        IconWithRating {
            objectName: "fruitWeight"
            // Room for the weight's digits under the picture.
            Layout.preferredWidth: Math.max(implicitWidth, 110)
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            picture: "assets/images/fruit.png"
            rating: figures.fruitWeightText
            ratingBelow: true
            tooltipKey: "tTOTAL_FRUIT_WEIGHT"
            size: 500
        }
    }

    Column {
        objectName: "animalList"
        visible: figures.includeAnimals
        width: parent.width
        BusyIndicator {
            objectName: "animalsLoading"
            anchors.horizontalCenter: parent.horizontalCenter
            running: figures.loadingAnimals
            visible: running
        }
        Label {
            objectName: "noAnimalsYet"
            visible: !figures.loadingAnimals && figures.animals.length === 0
            text: qsTr("tNO_ANIMALS_YET")
            font.pixelSize: 12
            color: food.Material.hintTextColor
        }
        Repeater {
            model: figures.animals
            ItemDelegate {
                id: row
                objectName: "animalRow"
                width: food.width
                padding: 4
                onClicked: food.openAnimal(index)
                contentItem: RowLayout {
                    spacing: 12
                    Label {
                        text: "pets"
                        font.family: "Material Icons"
                        font.pixelSize: 22
                        color: food.Material.hintTextColor
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            objectName: "animalTitle"
                            Layout.fillWidth: true
                            text: modelData.title
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "animalSubtitle"
                            Layout.fillWidth: true
                            text: modelData.subtitle
                            font.pixelSize: 12
                            color: food.Material.hintTextColor
                            elide: Text.ElideRight
                        }
                    }
                    CustomIconButton {
                        objectName: "deleteAnimalButton"
                        iconName: "delete_outline"
                        tooltipKey: "tDELETE"
                        onClicked: figures.deleteAnimal(index)
                    }
                }
            }
        }
    }

    Label {
        objectName: "foodCoverage"
        width: parent.width
        text: figures.coverageText
        font.bold: true
        wrapMode: Text.WordWrap
    }
    Label {
        width: parent.width
        text: qsTr("tANNUAL_NEED_SHARE")
        wrapMode: Text.WordWrap
    }
    NutrientBars {
        objectName: "foodNutrientBars"
        width: parent.width
        calories: figures.kcal
        carbohydrates: figures.carbohydrates
        fat: figures.fat
        protein: figures.protein
    }

    // A switch, green when on, with its small label.
    component SwitchLine: RowLayout {
        id: line
        property string label
        property bool checked: false
        signal toggled(bool on)
        Layout.fillWidth: true
        spacing: 0
        Switch {
            objectName: line.objectName + "Control"
            checked: line.checked
            Material.accent: "#4CAF50"
            onToggled: line.toggled(checked)
        }
        Label {
            Layout.fillWidth: true
            text: line.label
            font.pixelSize: 12
            wrapMode: Text.WordWrap
        }
    }
}
