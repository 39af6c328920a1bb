// The showroom: the user's small decorative garden. A strip with the tree's stage and the
// balance, the perspective board with the layer panel at its right, and the tree upgrade and
// skin shop below. Cells open the plant picker, the tree the tree picker; a long press
// clears a slot after asking. While the showroom loads the whole body is a spinner, so every
// reload after an action draws the board anew, unturned.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Showroom

Page {
    id: page
    objectName: "showroomPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property ShowroomModel showroom: showroomModel

    function message(text) {
        SnackBars.show(text, "plain", 2000)
    }
    function showPlantPickerSheet(layerKey, slotIndex) {
        return Dialogs.open(plantPicker, page, {layerKey: layerKey, slotIndex: slotIndex})
    }
    function showTreePickerSheet() {
        return Dialogs.open(treePicker, page, {})
    }
    function showSkinShopSheet() {
        return Dialogs.open(skinShop, page, {})
    }
    function cellTapped(layerKey, slotIndex) {
        const hint = qsTr("tSHOWROOM_LONG_PRESS_TO_CLEAR")
        if (layerKey === "tree") {
            if (showroomModel.treeType === "")
                showTreePickerSheet()
            else
                message(showroomModel.treeType.toUpperCase() + " · " + hint)
            return
        }
        const planting = showroomModel.plantingAt(layerKey, slotIndex)
        if (planting.plantId === undefined)
            showPlantPickerSheet(layerKey, slotIndex)
        else
            message(planting.plantName + " · " + hint)
    }
    function cellLongPressed(layerKey, slotIndex) {
        Dialogs.open(clearDialog, page, {layerKey: layerKey, slotIndex: slotIndex})
    }

    ShowroomModel {
        id: showroomModel
        objectName: "showroomModel"
        onUpgradeFinished: result => {
            if (result < 0)
                SnackBars.show(qsTr("tSHOWROOM_TREE_UPGRADE_FAIL"), "error", 3000)
            else
                SnackBars.show(I18n.format(qsTr("tSHOWROOM_TREE_UPGRADED"), {stage: result}), "plain", 3000)
        }
    }

    header: ToolBar {
        objectName: "showroomAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "showroomBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "showroomTitle"
            anchors.left: parent.left
            anchors.leftMargin: 64
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: qsTr("tSHOWROOM_TITLE")
            font.pixelSize: 20
        }
    }

    BusyIndicator {
        objectName: "showroomSpinner"
        anchors.centerIn: parent
        visible: showroomModel.loading
        running: visible
    }

    Loader {
        objectName: "showroomBodyLoader"
        anchors.fill: parent
        active: !showroomModel.loading
        sourceComponent: ColumnLayout {
            objectName: "showroomBody"
            spacing: 0
            HeaderStrip {
                Layout.fillWidth: true
                stage: showroomModel.treeStage
                balance: showroomModel.balance
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                ShowroomBoard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: showroomModel
                    onCellTapped: (layerKey, slotIndex) => page.cellTapped(layerKey, slotIndex)
                    onCellLongPressed: (layerKey, slotIndex) => page.cellLongPressed(layerKey, slotIndex)
                }
                LayerPanel {
                    Layout.preferredWidth: 64
                    Layout.fillHeight: true
                    layers: showroomModel.layers
                    selectedLayerKey: showroomModel.selectedLayerKey
                    onLayerChosen: layerKey => showroomModel.selectLayer(layerKey)
                }
            }
            BottomActions {
                Layout.fillWidth: true
                atLastStage: showroomModel.treeAtLastStage
                affordable: showroomModel.upgradeAffordable
                cost: showroomModel.upgradeCost
                onUpgrade: showroomModel.upgradeTree()
                onOpenShop: page.showSkinShopSheet()
            }
        }
    }

    Component {
        id: clearDialog
        ClearSlotDialog {
            onAnswered: yes => { if (yes) showroomModel.clearSlot(layerKey, slotIndex) }
        }
    }
    Component {
        id: plantPicker
        PlantPickerSheet {
            showroom: showroomModel
            onPlanted: ok => {
                if (ok)
                    SnackBars.show(qsTr("tSHOWROOM_PLANTED_OK"), "plain", 3000)
                else
                    SnackBars.show(qsTr("tSHOWROOM_PLANTED_FAIL"), "error", 3000)
            }
        }
    }
    Component {
        id: treePicker
        TreePickerSheet { showroom: showroomModel }
    }
    Component {
        id: skinShop
        SkinShopSheet { showroom: showroomModel }
    }
}
