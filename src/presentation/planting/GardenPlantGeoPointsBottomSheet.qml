// The placed points of one garden plant: each one deleted, moved by the map's next tap,
// copied or centred on, all of them deleted at once, and the plant's info, edit and
// page from the header. Every change goes to its owner as the plant with new geo data.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.GardenPlant
import Hortana.PlantCards
import Hortana.Planting

Drawer {
    id: sheet
    objectName: "geoPointsSheet"

    readonly property alias geo: geo

    edge: Qt.BottomEdge
    width: parent ? parent.width : 800
    // Half the window, but never so low that the picture leaves no room for a point.
    height: Math.min(Math.max((parent ? parent.height : 600) / 2, 420), (parent ? parent.height : 600) - 48)
    modal: true
    padding: 0
    background: Rectangle {
        color: sheet.Material.background
        radius: 24
        // Only the top corners are round.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
    }

    GardenPlantGeoPointsState {
        id: geo
        onMessage: (key, durationMs) => SnackBars.show(qsTr(key), "primary", durationMs)
        onMoveRequested: sheet.close()
    }

    function openInfo() {
        GardenPlantDialogs.showGardenPlantMapInfoDialog(sheet.parent, geo.plantHandle(sheet), null, null)
    }
    function editPlant() {
        const handle = geo.plantHandle(sheet)
        if (!handle.gardenHandle)
            return
        PlantDetailsModal.openAddPlantDetailsModalGuarded(sheet.parent, {
            alterExistingPlant: true, garden: handle, plant: handle, existingPlant: handle, showQuestionText: false,
            onSave: edited => geo.plantEdited(edited)
        }, null)
    }
    function openPlantPage() {
        const handle = geo.plantHandle(sheet)
        if (!handle.gardenHandle || !handle.hasId)
            return
        Destinations.activate({verb: "push", route: "GardenPlantDetailRoute",
                               args: {gardenPlantId: handle.gardenPlantId, garden: handle.gardenMap,
                                      gardenPlant: handle.gardenPlantMap}})
        sheet.close()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            EmojiText {
                objectName: "geoPointsTitle"
                Layout.fillWidth: true
                plainText: geo.title
                font.pixelSize: 22
                elide: Text.ElideRight
            }
            CustomIconButton { objectName: "geoPointsInfo"; iconName: "info_outline"; tooltipKey: "tOPEN"; onClicked: sheet.openInfo() }
            CustomIconButton { objectName: "geoPointsEdit"; iconName: "edit"; tooltipKey: "tEDIT"; onClicked: sheet.editPlant() }
            CustomIconButton { objectName: "geoPointsOpen"; iconName: "arrow_forward"; tooltipKey: "tOPEN_PLANT"; onClicked: sheet.openPlantPage() }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 140
            PlantImageWidget {
                id: image
                anchors.fill: parent
                plant: geo.plantMap
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: Rectangle { width: image.width; height: image.height; radius: 12 }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Label {
                objectName: "geoPointsEmpty"
                visible: geo.count === 0
                anchors.centerIn: parent
                text: qsTr("tNO_GEOPOINTS")
                font.pixelSize: 12
            }
            ListView {
                objectName: "geoPointsList"
                visible: geo.count > 0
                anchors.fill: parent
                clip: true
                spacing: 6
                model: geo.points
                ScrollBar.vertical: ScrollBar {}
                delegate: Pane {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "geoPointCard_" + index
                    width: ListView.view.width
                    padding: 8
                    background: Rectangle {
                        radius: 12
                        color: card.Material.dialogColor
                        border.color: Qt.rgba(0, 0, 0, 0.12)
                    }
                    RowLayout {
                        anchors.fill: parent
                        spacing: 4
                        Label {
                            objectName: "geoPointText"
                            Layout.fillWidth: true
                            text: card.modelData.text
                            font.pixelSize: 12
                        }
                        PointButton {
                            objectName: "geoPointDelete"
                            glyph: "delete_forever"
                            tint: "#AB0707"
                            tooltipKey: "tDELETE"
                            enabled: geo.editable
                            onClicked: geo.deletePoint(card.index)
                        }
                        PointButton {
                            objectName: "geoPointMove"
                            glyph: "open_with"
                            tint: "orange"
                            tooltipKey: "tMOVE_POINT"
                            onClicked: geo.movePoint(card.index)
                        }
                        PointButton {
                            objectName: "geoPointCopy"
                            glyph: "content_copy"
                            tint: Material.color(Material.Blue, Material.ShadeA400)
                            tooltipKey: "tCOPY_COORDINATES"
                            onClicked: geo.copyCoordinates(card.index)
                        }
                        PointButton {
                            objectName: "geoPointCenter"
                            glyph: "my_location"
                            tint: Material.color(Material.Green)
                            tooltipKey: "tCENTER_ON_MAP"
                            onClicked: geo.centerOnPoint(card.index)
                        }
                    }
                }
            }
        }

        Button {
            objectName: "geoPointsDeleteAll"
            visible: geo.count > 0
            enabled: geo.editable
            Layout.fillWidth: true
            Material.background: "#D32F2F"
            Material.foreground: "white"
            contentItem: Item {
                implicitHeight: deleteAllRow.implicitHeight
                Row {
                    id: deleteAllRow
                    anchors.centerIn: parent
                    spacing: 8
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "delete_sweep"
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        color: "white"
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("tDELETE_ALL_POINTS")
                        color: "white"
                    }
                }
            }
            onClicked: geo.deleteAllPoints()
        }
    }

    component PointButton: ToolButton {
        id: pointButton
        property string glyph
        property color tint
        property string tooltipKey
        text: glyph
        font.family: "Material Icons"
        font.pixelSize: 22
        font.capitalization: Font.MixedCase
        Material.foreground: tint
        ToolTip.visible: hovered
        ToolTip.text: qsTr(tooltipKey)
    }
}
