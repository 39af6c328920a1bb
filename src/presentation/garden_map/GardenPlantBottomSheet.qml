// The sheet of a garden plant tapped on the map: what it is, its age, width and layer,
// where the tapped point lies, the point's move and delete, and the plant's dialogs.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Gardens
import Hortana.GardenPlant
import Hortana.PlantCards
import Hortana.GardenMap

Drawer {
    id: sheet
    objectName: "gardenPlantBottomSheet"

    property GardenPlantsMapState mapState: null
    property int plantIndex: -1
    property double tappedLatitude: 0
    property double tappedLongitude: 0

    readonly property alias model: sheetModel

    edge: Qt.BottomEdge
    width: parent ? parent.width : 800
    height: Math.max(220, (parent ? parent.height : 600) * 0.3)
    modal: true
    padding: 0
    background: Rectangle {
        color: sheet.Material.background
        radius: 16
        // Only the top corners are round.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
    }

    GardenPlantSheetModel {
        id: sheetModel
        mapState: sheet.mapState
        plantIndex: sheet.plantIndex
        tappedLatitude: sheet.tappedLatitude
        tappedLongitude: sheet.tappedLongitude
    }

    function joined(parts) {
        return GardenPlantDialogs.joined(parts)
    }
    function openInfo() {
        const handle = sheetModel.storedPlantHandle(sheet)
        if (handle)
            GardenPlantDialogs.showGardenPlantMapInfoDialog(sheet.parent, handle,
                                                            edited => sheetModel.plantEdited(edited), null)
    }
    function editPlant() {
        const handle = sheetModel.storedPlantHandle(sheet)
        if (!handle || !handle.gardenHandle)
            return
        PlantDetailsModal.openAddPlantDetailsModalGuarded(sheet.parent, {
            alterExistingPlant: true, garden: handle, plant: handle, existingPlant: handle, showQuestionText: false,
            onSave: edited => sheetModel.plantEdited(edited)
        }, null)
    }
    function openPlantPage() {
        const handle = sheetModel.storedPlantHandle(sheet)
        if (!handle || !handle.gardenHandle)
            return
        Destinations.activate({verb: "push", route: "GardenPlantDetailRoute",
                               args: {gardenPlantId: handle.gardenPlantId, garden: handle.gardenMap,
                                      gardenPlant: handle.gardenPlantMap}})
        sheet.close()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Left half: the plant and the tapped point.
        ColumnLayout {
            Layout.preferredWidth: sheet.width / 2
            Layout.maximumWidth: sheet.width / 2
            Layout.fillHeight: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            spacing: 4
            Item { Layout.fillHeight: true }
            EmojiText {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                plainText: sheetModel.title
                font.pixelSize: 22
                elide: Text.ElideRight
            }
            Label {
                objectName: "sheetVariant"
                visible: sheetModel.variant !== ""
                Layout.fillWidth: true
                text: sheetModel.variant
                font.italic: true
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Label {
                objectName: "sheetAgeLine"
                Layout.fillWidth: true
                text: sheet.joined(sheetModel.ageLine)
                elide: Text.ElideRight
            }
            EmojiText {
                objectName: "sheetLayerLine"
                Layout.fillWidth: true
                plainText: sheet.joined(sheetModel.layerLine)
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    objectName: "sheetCoordinates"
                    Layout.fillWidth: true
                    text: sheetModel.latitudeText + "\n" + sheetModel.longitudeText
                    font.pixelSize: 12
                }
                ToolButton {
                    objectName: "sheetMovePoint"
                    text: "open_with"
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    font.capitalization: Font.MixedCase
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tMOVE_POINT")
                    onClicked: {
                        if (sheetModel.requestMove())
                            sheet.close()
                    }
                }
                ToolButton {
                    objectName: "sheetDeletePoint"
                    text: "delete"
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    font.capitalization: Font.MixedCase
                    Material.foreground: "#B71C1C"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tDELETE_POINT")
                    onClicked: {
                        if (sheetModel.deletePoint())
                            sheet.close()
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }

        // Right half: the newest note photo of the plant, else the catalogue's picture.
        Item {
            objectName: "sheetHeroImage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            PlantImageWidget {
                objectName: "sheetCataloguePicture"
                anchors.fill: parent
                plant: sheetModel.plantMap
                visible: notePhoto.status !== Image.Ready
            }
            GardenCoverSource {
                id: notePhotoSource
                path: sheetModel.notePhotoPath
            }
            Image {
                id: notePhoto
                objectName: "sheetNotePhoto"
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                source: notePhotoSource.source
                visible: status === Image.Ready
            }

            Row {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                spacing: 6
                CustomIconButton {
                    objectName: "sheetOpen"
                    iconName: "info"
                    tooltipKey: "tOPEN"
                    buttonSize: 40
                    iconSize: 22
                    onClicked: sheet.openInfo()
                }
                CustomIconButton {
                    objectName: "sheetEdit"
                    iconName: "edit"
                    tooltipKey: "tEDIT"
                    buttonSize: 40
                    iconSize: 22
                    onClicked: sheet.editPlant()
                }
                CustomIconButton {
                    objectName: "sheetOpenPlant"
                    iconName: "arrow_forward"
                    tooltipKey: "tOPEN_PLANT"
                    buttonSize: 40
                    iconSize: 22
                    onClicked: sheet.openPlantPage()
                }
            }
            Column {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                // The value texts run wider than their pictures.
                anchors.rightMargin: 28
                anchors.bottomMargin: 8
                spacing: 4
                IconWithRating {
                    objectName: "sheetEdibleRating"
                    anchors.right: parent.right
                    size: 360
                    picture: sheetModel.edibleRating.picture || ""
                    rating: sheetModel.edibleRating.rating || ""
                    tooltipKey: sheetModel.edibleRating.tooltipKey || ""
                }
                Row {
                    anchors.right: parent.right
                    spacing: 4
                    Repeater {
                        model: sheetModel.ratings
                        delegate: IconWithRating {
                            objectName: "sheetRating"
                            size: 360
                            picture: modelData.picture
                            rating: modelData.rating
                            tooltipKey: modelData.tooltipKey
                        }
                    }
                }
            }
        }
    }
}
