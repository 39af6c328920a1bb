// The controls over a garden plant's photo header: add a photo and open the gallery
// (top right), the id and display code chips (top left), age, area and value chips
// (bottom), and the map position and export buttons (bottom right).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Item {
    id: overlay
    objectName: "gardenPlantOverlayActions"

    property var imageUrls: []
    property int age: 0
    property string areaText: "0.0"
    property string valueText: "0.00"
    property var gardenPlantId: 0
    property string displayCode

    signal addPhoto()
    signal openGallery()
    signal openMapPosition()
    signal exportPlant()

    component OverlayButton: RoundButton {
        id: button
        property string iconName
        property string tooltipKey
        width: 44
        height: 44
        padding: 0
        hoverEnabled: true
        Material.background: Material.primary
        ToolTip.visible: hovered && tooltipKey !== ""
        ToolTip.text: qsTr(tooltipKey)
        contentItem: Label {
            text: button.iconName
            font.family: "Material Icons"
            font.pixelSize: 24
            color: "white"
            opacity: button.enabled ? 1 : 0.5
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // A chip whose tooltip opens on a tap and stays four seconds.
    component InfoChip: Rectangle {
        id: chip
        property string label
        property string tooltipKey
        implicitWidth: chipLabel.implicitWidth + 20
        implicitHeight: 30
        radius: 15
        color: Qt.rgba(1, 1, 1, 0.88)
        border.color: Qt.rgba(0, 0, 0, 0.15)
        Label {
            id: chipLabel
            anchors.centerIn: parent
            width: Math.min(implicitWidth, chip.width - 12)
            elide: Text.ElideRight
            text: chip.label
            color: "#212121"
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        TapHandler {
            enabled: chip.tooltipKey !== ""
            onTapped: tip.open()
        }
        ToolTip {
            id: tip
            text: qsTr(chip.tooltipKey)
            timeout: 4000
        }
    }

    OverlayButton {
        objectName: "gardenPlantAddPhoto"
        iconName: "photo_camera"
        tooltipKey: "tADD_PHOTOS"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        onClicked: overlay.addPhoto()
    }
    OverlayButton {
        objectName: "gardenPlantGallery"
        iconName: "photo_library"
        tooltipKey: "tGALLERY"
        enabled: overlay.imageUrls.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 70
        anchors.top: parent.top
        anchors.topMargin: 10
        onClicked: overlay.openGallery()
    }

    Column {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 10
        spacing: 6
        InfoChip {
            objectName: "gardenPlantIdChip"
            label: "#" + overlay.gardenPlantId
            tooltipKey: "tGardenPlantIdTooltip"
        }
        InfoChip {
            objectName: "gardenPlantCodeChip"
            visible: overlay.displayCode !== ""
            label: overlay.displayCode
            tooltipKey: "tGardenPlantDisplayCodeTooltip"
        }
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 140
        anchors.bottom: parent.bottom
        anchors.leftMargin: 10
        anchors.bottomMargin: 10
        spacing: 6
        Item { Layout.fillWidth: true }
        InfoChip {
            objectName: "gardenPlantAgeChip"
            Layout.maximumWidth: (overlay.width - 150) / 3
            label: overlay.age + " " + qsTr("tYEARS")
        }
        Item { Layout.fillWidth: true }
        InfoChip {
            objectName: "gardenPlantAreaChip"
            Layout.maximumWidth: (overlay.width - 150) / 3
            label: overlay.areaText + " m²"
        }
        Item { Layout.fillWidth: true }
        InfoChip {
            objectName: "gardenPlantValueChip"
            Layout.maximumWidth: (overlay.width - 150) / 3
            label: overlay.valueText + " €"
        }
        Item { Layout.fillWidth: true }
    }

    OverlayButton {
        objectName: "gardenPlantExport"
        iconName: "download"
        tooltipKey: "tEXPORT"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        onClicked: overlay.exportPlant()
    }
    OverlayButton {
        objectName: "gardenPlantMapPosition"
        iconName: "design_services"
        tooltipKey: "tMAP"
        anchors.right: parent.right
        anchors.rightMargin: 70
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        onClicked: overlay.openMapPosition()
    }
}
