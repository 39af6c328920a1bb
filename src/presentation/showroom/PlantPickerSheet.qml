// Plants one of the user's plants into an empty slot: a search over the common and Latin
// names and a grid of the plants that match. A tap plants and closes the sheet with the
// result, which the page tells.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Showroom

ShowroomSheet {
    id: sheet
    objectName: "showroomPlantPicker"
    property ShowroomModel showroom
    property string layerKey
    property int slotIndex: 0
    property string search: ""
    readonly property var plants: showroom ? (showroom.revision, showroom.plantsMatching(search)) : []
    // Once the planting was answered, before the sheet closes.
    signal planted(bool ok)

    Connections {
        target: sheet.showroom
        function onPlantFinished(ok) {
            sheet.close()
            sheet.planted(ok)
        }
    }

    Column {
        id: top
        width: parent.width
        padding: 16
        topPadding: 0
        spacing: 8
        Label {
            width: parent.width - 32
            text: qsTr("tSHOWROOM_PICK_PLANT_TITLE")
            font.bold: true
            font.pixelSize: 18
            wrapMode: Text.Wrap
        }
        Label {
            width: parent.width - 32
            text: qsTr("tSHOWROOM_PICK_PLANT_SUBTITLE")
            wrapMode: Text.Wrap
            opacity: 0.7
        }
        TextField {
            objectName: "showroomPlantSearch"
            width: parent.width - 32
            placeholderText: qsTr("tSEARCH")
            leftPadding: 36
            onTextChanged: sheet.search = text
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 22
                text: "search"
                color: parent.Material.hintTextColor
            }
        }
    }
    BusyIndicator {
        objectName: "showroomPlantsLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: top.height + 24
        visible: sheet.showroom && !sheet.showroom.plantsLoaded
        running: visible
    }
    Label {
        objectName: "showroomPlantsEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        y: top.height + 40
        visible: sheet.showroom && sheet.showroom.plantsLoaded && sheet.plants.length === 0
        text: qsTr("tSHOWROOM_PICK_PLANT_EMPTY")
    }
    GridView {
        id: grid
        objectName: "showroomPlantGrid"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        visible: sheet.showroom && sheet.showroom.plantsLoaded && sheet.plants.length > 0
        clip: true
        model: sheet.plants
        // Tiles at most 160 wide with 8 between them, width to height 1.1.
        readonly property int columns: Math.max(1, Math.ceil((width + 8) / (160 + 8)))
        cellWidth: width / columns
        cellHeight: (cellWidth - 8) / 1.1 + 8
        delegate: PlantTile {
            width: grid.cellWidth - 8
            height: grid.cellHeight - 8
            plant: modelData
            onTapped: sheet.showroom.plant(sheet.layerKey, modelData.id, sheet.slotIndex)
        }
    }
}
