// A garden plant's figures where it is met on the map: its yield and money, its wood
// as firewood, its size against the species and its growth curve; with edit, delete
// and open.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Panels
import Hortana.PlantDesigns
import Hortana.GardenPlant

Dialog {
    id: dialog
    objectName: "gardenPlantMapInfoDialog"

    property GardenPlantHandle plant: null
    property var onEdited: null
    property var onDeleted: null

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 560, 560)
    height: Math.min(parent ? parent.height - 32 : 700, 700)
    padding: 16

    function editPlant() {
        PlantDetailsModal.openAddPlantDetailsModalGuarded(dialog.contentItem, {
            alterExistingPlant: true, plant: dialog.plant, existingPlant: dialog.plant, showQuestionText: false
        }, edited => {
            if (!edited)
                return
            dialog.plant = edited
            if (dialog.onEdited)
                dialog.onEdited(edited)
        })
    }
    function deletePlant() {
        Dialogs.open(confirmDelete, dialog.contentItem, {title: qsTr("tDELETE_PLANT"), message: dialog.plant.fullName})
    }

    header: RowLayout {
        spacing: 10
        Label {
            objectName: "mapInfoTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.topMargin: 12
            text: dialog.plant ? dialog.plant.fullName : ""
            font.pixelSize: 20
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }
        CustomIconButton {
            objectName: "mapInfoEdit"
            Layout.topMargin: 12
            iconName: "edit"
            tooltipKey: "tEDIT"
            onClicked: dialog.editPlant()
        }
        CustomIconButton {
            objectName: "mapInfoDelete"
            Layout.topMargin: 12
            iconName: "delete"
            tooltipKey: "tDELETE"
            onClicked: dialog.deletePlant()
        }
        CustomIconButton {
            objectName: "mapInfoOpen"
            Layout.topMargin: 12
            Layout.rightMargin: 16
            iconName: "open_in_new"
            tooltipKey: "tOPEN_PLANT"
            onClicked: {
                Destinations.activate({verb: "push", route: "GardenPlantDetailRoute",
                                       args: {gardenPlantId: dialog.plant.gardenPlantId, garden: dialog.plant.gardenMap,
                                              gardenPlant: dialog.plant.gardenPlantMap}})
                dialog.close()
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width
            spacing: 8

            // The card's sun stands 0.2 of its height above its top edge: room for it above.
            Item {
                width: parent.width
                height: hortaplayCard.height * 1.2
                HortaplayCardPopup {
                    id: hortaplayCard
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    plant: dialog.plant ? dialog.plant.plantMap : ({})
                }
            }
            Repeater {
                model: dialog.plant ? dialog.plant.mapInfoLines() : []
                Loader {
                    width: column.width
                    sourceComponent: modelData.nutrients ? nutrients : textLine
                    property var line: modelData
                }
            }
            CustomExpansionTile {
                objectName: "mapInfoVegetative"
                title: qsTr("tVEGETATIVE_DATA")
                GrowthCurveChartView {
                    width: parent.width
                    plant: dialog.plant
                }
            }
            Label {
                objectName: "mapInfoAgeLine"
                width: parent.width
                wrapMode: Text.Wrap
                text: dialog.plant ? GardenPlantDialogs.joined(dialog.plant.mapInfoAgeLine()) : ""
            }
        }
    }

    Component {
        id: textLine
        Label {
            objectName: "mapInfoLine"
            wrapMode: Text.Wrap
            text: parent.line.moneyFromFirewood !== undefined
                  ? I18n.format(qsTr("tMONEY_FROM_FIREWOOD"), {burnfactor: parent.line.moneyFromFirewood})
                  : GardenPlantDialogs.joined(parent.line.parts)
            font.bold: parent.line.bold === true
            font.pixelSize: parent.line.small === true ? 12 : 14
        }
    }
    Component {
        id: nutrients
        GardenPlantTightNutrientBars {
            nutrients: dialog.plant ? dialog.plant.nutrients : ({})
        }
    }
    Component {
        id: confirmDelete
        ConfirmDeleteDialog {
            onAnswered: yes => {
                if (!yes || !dialog.visible)
                    return
                if (!GardenPlantActions.removePlant(dialog.plant.gardenPlantId, dialog.plant.hasId))
                    return
                if (dialog.onDeleted)
                    dialog.onDeleted(dialog.plant)
                dialog.close()
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "mapInfoClose"
            text: qsTr("tCLOSE")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
