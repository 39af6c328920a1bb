// The plants of one kind in a garden: counts and ground in the title, optional statistics,
// the remembered sort order and the rows with their open, edit, delete and duplicate actions.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics

Dialog {
    id: dialog

    property alias garden: listModel.garden
    property alias gardenPlants: listModel.gardenPlants
    property alias plantTypeName: listModel.plantTypeName
    property alias categoryKey: listModel.categoryKey
    readonly property alias listModel: listModel
    property string lastMessage
    signal openPlant(var gardenPlantId)
    signal editPlant(var gardenPlantId)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(500, (parent ? parent.width : 500) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 800) * 0.8)
    title: listModel.title
    standardButtons: Dialog.NoButton
    footer: DialogButtonBox {
        Button {
            objectName: "plantListClose"
            text: qsTr("tCLOSE")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    onAboutToShow: listModel.load()

    PlantListDialogModel {
        id: listModel
    }

    contentItem: ColumnLayout {
        spacing: 6

        ItemDelegate {
            objectName: "plantListStatsHeader"
            Layout.fillWidth: true
            contentItem: RowLayout {
                Label { text: listModel.showStats ? "📊" : "📉" }
                Label { text: listModel.showStats ? "▲" : "▼" }
                Rectangle { Layout.fillWidth: true; height: 1; color: "#BDBDBD" }
            }
            onClicked: listModel.toggleStats()
        }
        Label {
            objectName: "plantListPollinators"
            visible: listModel.showStats
            color: "#F9A825"
            text: listModel.pollinatorText
        }
        GardenRatingRow {
            objectName: "plantListRatings"
            visible: listModel.showStats
            Layout.fillWidth: true
            gardenPlants: dialog.gardenPlants
            size: Math.min(400, dialog.availableWidth * 1.3)
        }
        Loader {
            // The occupation bars of the dashboard feature: how much ground the plants take
            // against their full-grown size and against the garden's plantable space.
            objectName: "plantListOccupation"
            visible: listModel.showStats
            Layout.fillWidth: true
            source: "qrc:/qt/qml/Hortana/Dashboard/LayerAreaUsageBar.qml"
            onLoaded: {
                item.gardenPlants = Qt.binding(() => dialog.gardenPlants)
                item.garden = Qt.binding(() => dialog.garden)
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: "#BDBDBD" }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Label { text: qsTr("tSORTED_BY"); font.pixelSize: 12 }
            Label {
                objectName: "plantListSortLabel"
                text: qsTr(listModel.sortCategoryLabel(listModel.sortCategory))
                font.bold: true
                font.underline: true
                TapHandler { onTapped: sortSheet.open() }
            }
            ToolButton {
                objectName: "plantListDirection"
                text: listModel.ascending ? "↑" : "↓"
                onClicked: listModel.toggleDirection()
            }
        }
        ListView {
            id: rows
            objectName: "plantListRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            clip: true
            model: listModel
            delegate: OwnedSwipeDelegate {
                id: rowDelegate
                objectName: "plantListRow" + index
                width: rows.width
                text: model.title
                contentItem: Column {
                    Label { text: model.title; font.bold: true; elide: Text.ElideRight; width: parent.width }
                    Label { text: model.subtitle; font.pixelSize: 11; color: "#616161"; width: parent.width; elide: Text.ElideRight }
                }
                onClicked: dialog.openPlant(model.gardenPlantId)
                swipe.right: Row {
                    anchors.right: parent.right
                    height: parent.height
                    ToolButton { text: "→"; onClicked: rowDelegate.swipe.close() }
                    ToolButton { text: qsTr("tALTERPLANTATION"); onClicked: dialog.editPlant(model.gardenPlantId) }
                    ToolButton {
                        objectName: "plantListDelete"
                        text: qsTr("tDELETE")
                        onClicked: dialog.lastMessage = listModel.remove(index)
                    }
                    ToolButton {
                        objectName: "plantListDuplicate"
                        text: qsTr("tDUPLICATE")
                        onClicked: dialog.lastMessage = listModel.duplicate(index)
                    }
                }
            }
        }
        Label {
            objectName: "plantListEmpty"
            visible: listModel.count === 0
            text: qsTr("tNO_PLANTS_OF_THIS_TYPE")
        }

        // The sort sheet: the six categories, a check at the current one.
        Popup {
            id: sortSheet
            objectName: "plantListSortSheet"
            width: parent ? parent.width : 400
            y: parent ? parent.height - height : 0
            padding: 8
            background: Rectangle { radius: 12; color: "white" }
            contentItem: Column {
                Repeater {
                    model: 6
                    ItemDelegate {
                        objectName: "plantListSort" + index
                        width: sortSheet.availableWidth
                        text: qsTr(listModel.sortCategoryLabel(index)) + (index === listModel.sortCategory ? "  ✓" : "")
                        onClicked: {
                            listModel.chooseCategory(index)
                            sortSheet.close()
                        }
                    }
                }
            }
        }
    }
}
