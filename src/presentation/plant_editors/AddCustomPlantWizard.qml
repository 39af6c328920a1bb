// The dialog for a plant the catalogue lacks: the user types its botanical name; a known
// name offers the catalogue plant, another one is looked up on the web for 20 Mossbits and
// opens in the plant editor. The dialog closes with the plant (`done`), or without.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantEditors
import Hortana.GardenPlant as GardenPlant

Dialog {
    id: dialog
    objectName: "addCustomPlantWizard"

    property string initialName
    // The garden the plant is meant for; null creates it without one.
    property var garden: null
    // Called once with the plant map the wizard ends with, or null.
    property var done: null
    property bool ended: false

    function finish(plant) {
        if (ended)
            return
        ended = true
        if (dialog.done)
            dialog.done(plant)
        if (plant)
            dialog.close()
    }

    modal: true
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 32 : 500)
    height: 280
    padding: 16
    onClosed: finish(null)

    CustomPlantWizard {
        id: wizard
        Component.onCompleted: name = dialog.initialName
        onAlreadyExists: plant => Dialogs.open(existsDialog, dialog.contentItem, {plant: plant})
        onResolved: plant => {
            wizard.setBusy(true)
            PlantEditorFlows.openEditPage(plant, dialog.garden, saved => {
                wizard.setBusy(false)
                if (saved)
                    dialog.finish(saved)
            })
        }
    }

    Component {
        id: existsDialog
        Dialog {
            id: exists
            objectName: "plantExistsDialog"
            property var plant
            modal: true
            anchors.centerIn: parent
            title: qsTr("tPLANT_ALREADY_EXISTS_TITLE")
            Label {
                width: parent.width
                text: qsTr("tPLANT_ALREADY_EXISTS_DESC")
                wrapMode: Text.Wrap
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "plantExistsClose"
                    flat: true
                    text: qsTr("tCLOSE")
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
                Button {
                    objectName: "plantExistsGo"
                    highlighted: true
                    text: qsTr("tGO_TO_PLANT")
                    onClicked: {
                        const plant = exists.plant
                        exists.close()
                        goTimer.plant = plant
                        goTimer.start()
                    }
                }
                onRejected: exists.close()
            }
        }
    }
    Timer {
        id: goTimer
        property var plant
        interval: 150
        onTriggered: {
            if (!dialog.visible)
                return
            if (dialog.garden)
                GardenPlant.PlantDetailsModal.openAddPlantDetailsModalGuarded(dialog, {
                    alterExistingPlant: false, garden: dialog.garden, plant: plant
                }, () => dialog.finish(plant))
            else
                dialog.finish(plant)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Label {
            text: qsTr("tADD_PLANT")
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        TextField {
            id: nameField
            objectName: "wizardName"
            Layout.fillWidth: true
            Layout.topMargin: 20
            placeholderText: qsTr("tLATIN_NAME")
            text: wizard.name
            onTextEdited: wizard.name = text
            onAccepted: if (!wizard.busy) wizard.check()
            Component.onCompleted: forceActiveFocus()
        }
        Label {
            objectName: "wizardNameError"
            visible: wizard.nameError !== ""
            text: qsTr(wizard.nameError)
            color: Material.color(Material.Red)
            font.pixelSize: 12
        }
        Label {
            objectName: "wizardBusyText"
            Layout.topMargin: 10
            visible: wizard.busy
            text: qsTr("tPLEASE_WAIT_WEBSEARCH")
            font.pixelSize: 12
        }
        Label {
            objectName: "wizardMessage"
            Layout.topMargin: 6
            Layout.fillWidth: true
            visible: wizard.message !== ""
            text: qsTr(wizard.message)
            color: "red"
            font.pixelSize: 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { Layout.fillHeight: true }
        Button {
            objectName: "wizardSearch"
            Layout.fillWidth: true
            highlighted: true
            enabled: !wizard.busy
            implicitHeight: 56
            onClicked: wizard.check()
            contentItem: Item {
                implicitHeight: 40
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: wizard.busy
                    running: visible
                    width: 20
                    height: 20
                }
                RowLayout {
                    anchors.centerIn: parent
                    visible: !wizard.busy
                    spacing: 8
                    Label { font.family: "Material Icons"; font.pixelSize: 20; text: "toll"; color: "white" }
                    Column {
                        Label { text: qsTr("tSEARCH_WITH_AI"); color: "white"; font.capitalization: Font.MixedCase }
                        Label { text: "-20 Mossbits"; color: "white"; font.pixelSize: 12 }
                    }
                }
            }
        }
    }
}
