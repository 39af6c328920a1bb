// Finds a catalogue plant by name and adds it to the garden through the add-plant
// modal, or creates a missing one in the custom-plant wizard; the plants added while it
// is open are reported when it is closed (not when it is dismissed): to the planting
// mode when it opened there, and to any caller as their number.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenPlant
import Hortana.PlantEditors
import Hortana.Planting

Dialog {
    id: popup
    objectName: "searchPlantPopup"

    // Takes the added plants as plants to place; the garden menu opens it without.
    property PlantingModeState planting: null
    // The garden the plants go to, as the add-plant modal takes it.
    property var garden: null

    readonly property alias search: search
    signal plantsAdded(int count)

    modal: true
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    // The list takes 500 where the window has them.
    height: Math.min(parent ? parent.height - 32 : 660, 660)
    title: qsTr("tSEARCH_PLANTS")

    SearchPlantPopupState {
        id: search
        onAddedChanged: if (popup.closing && search.waitingCount === 0) popup.report()
    }
    // "Close" was pressed while the garden bloc still adds a plant: the report waits for it.
    property bool closing: false

    function report() {
        if (search.waitingCount > 0) {
            popup.closing = true
            return
        }
        if (popup.planting)
            search.reportTo(popup.planting)
        popup.plantsAdded(search.addedCount)
        popup.close()
    }

    contentItem: ColumnLayout {
        spacing: 8
        TextField {
            id: field
            objectName: "searchPlantField"
            Layout.fillWidth: true
            placeholderText: qsTr("tPLANTNAME")
            leftPadding: 36
            rightPadding: text !== "" ? 36 : 8
            onTextChanged: search.search(text)
            Text {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "search"
                font.family: "Material Icons"
                font.pixelSize: 20
                color: popup.Material.hintTextColor
            }
            ToolButton {
                objectName: "searchPlantClear"
                visible: field.text !== ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "cancel"
                font.family: "Material Icons"
                font.pixelSize: 18
                font.capitalization: Font.MixedCase
                onClicked: field.clear()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator {
                objectName: "searchPlantBusy"
                anchors.centerIn: parent
                running: search.loading
                visible: search.loading
            }
            Column {
                objectName: "searchPlantNotFound"
                visible: !search.loading && search.failed
                anchors.centerIn: parent
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "search_off"
                    font.family: "Material Icons"
                    font.pixelSize: 48
                    color: popup.Material.hintTextColor
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tPLANT_NOT_FOUND")
                    font.pixelSize: 16
                }
                Button {
                    objectName: "searchPlantAddNew"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tADD_PLANT")
                    onClicked: PlantEditorFlows.openCustomPlantWizard(popup, field.text, popup.garden, plant => {
                        if (plant)
                            popup.report()
                    })
                }
            }
            ListView {
                objectName: "searchPlantResults"
                visible: !search.loading && !search.failed
                anchors.fill: parent
                clip: true
                model: search.plants
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    objectName: "searchPlantRow"
                    width: ListView.view.width
                    onClicked: PlantDetailsModal.openAddPlantDetailsModalGuarded(popup, {
                        garden: popup.garden, plant: modelData.plantMap, onSave: plant => search.expectAdded()
                    }, null)
                    contentItem: RowLayout {
                        spacing: 12
                        Text { text: "local_florist"; font.family: "Material Icons"; font.pixelSize: 22; color: "#4CAF50" }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label { Layout.fillWidth: true; text: modelData.name; elide: Text.ElideRight }
                            Label { Layout.fillWidth: true; text: modelData.latin; font.italic: true; font.pixelSize: 12; opacity: 0.7; elide: Text.ElideRight }
                        }
                        Text { text: "add_circle"; font.family: "Material Icons"; font.pixelSize: 22; color: popup.Material.accent }
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "searchPlantClose"
            text: qsTr("tCLOSE")
            flat: true
            enabled: !popup.closing
            onClicked: popup.report()
        }
    }
}
