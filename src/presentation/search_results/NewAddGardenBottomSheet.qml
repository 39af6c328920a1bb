// Puts one catalogue plant into one of the user's gardens: at once into the last used
// garden, through the add-plant dialog of a chosen garden, or into a new garden.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenEditor
import Hortana.GardenPlant
import Hortana.SearchResults

Drawer {
    id: sheet
    objectName: "newAddGardenBottomSheet"

    // The catalogue plant, as a map.
    property var plant: ({})
    readonly property string status: ResultActions.gardenStatus
    readonly property var lastUsed: {
        ResultActions.revision
        return ResultActions.sheetLastUsedGarden()
    }
    readonly property var gardens: {
        ResultActions.revision
        return ResultActions.gardens()
    }

    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 480
    height: Math.min(content.implicitHeight + 24, (parent ? parent.height : 700) * 0.8)
    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 10
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 10; color: parent.color }
    }

    function expressAdd() {
        const refused = ResultActions.sheetExpressAdd(sheet.plant)
        if (refused !== "") {
            SnackBars.show(qsTr(refused), "error")
            return
        }
        sheet.close()
    }
    function addToGarden(row) {
        const gardenId = row.id
        PlantDetailsModal.openAddPlantDetailsModal(sheet.contentItem, {
            alterExistingPlant: false, garden: row.garden, plant: sheet.plant
        }, gardenPlant => {
            if (gardenPlant && sheet && sheet.visible)
                sheet.close()
            ResultActions.rememberGarden(gardenId)
        })
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Label {
            objectName: "addToGardenTitle"
            Layout.fillWidth: true
            text: qsTr("tADDTOGARDEN")
            font.pixelSize: 18
            font.bold: true
            color: sheet.Material.accent
        }
        Button {
            objectName: "expressAddButton"
            visible: sheet.status === "loaded"
            enabled: sheet.lastUsed.id !== undefined
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            highlighted: true
            Material.accent: sheet.Material.primary
            font.capitalization: Font.MixedCase
            text: qsTr("tEXPRESS_ADD_TO") + ": " + (sheet.lastUsed.name !== undefined ? sheet.lastUsed.name : "...")
            icon.source: ""
            onClicked: sheet.expressAdd()
            Label {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 20
                text: "bolt"
                color: "white"
            }
        }
        BusyIndicator {
            objectName: "addToGardenLoading"
            visible: sheet.status === "loading"
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "addToGardenNoGardens"
            visible: sheet.status === "none"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("No gardens available")
        }
        ListView {
            id: list
            objectName: "addToGardenList"
            visible: sheet.status === "loaded"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            implicitHeight: contentHeight
            clip: true
            model: sheet.gardens
            ScrollBar.vertical: ScrollBar {}
            header: ItemDelegate {
                objectName: "addNewGardenRow"
                width: ListView.view.width
                text: qsTr("tADDNEWGARDEN")
                leftPadding: 56
                Label { x: 16; anchors.verticalCenter: parent.verticalCenter; font.family: "Material Icons"; font.pixelSize: 22; text: "yard" }
                Rectangle {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24; height: 24; radius: 12
                    color: sheet.Material.accent
                    Label { anchors.centerIn: parent; text: "+"; color: "white"; font.bold: true }
                }
                onClicked: GardenEditors.openAddGardenModal(sheet.contentItem)
            }
            delegate: ItemDelegate {
                id: gardenRow
                objectName: "addToGardenRow"
                required property var modelData
                width: ListView.view.width
                leftPadding: 56
                contentItem: Column {
                    Label {
                        width: parent.width
                        text: gardenRow.modelData.name
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "addToGardenRowCount"
                        width: parent.width
                        text: gardenRow.modelData.entries + " " + qsTr("tPLANTS")
                        color: sheet.Material.hintTextColor
                        elide: Text.ElideRight
                    }
                }
                Label { x: 16; anchors.verticalCenter: parent.verticalCenter; font.family: "Material Icons"; font.pixelSize: 22; text: "yard" }
                onClicked: sheet.addToGarden(gardenRow.modelData)
            }
        }
    }
}
