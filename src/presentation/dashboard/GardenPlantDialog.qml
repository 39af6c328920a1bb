// The plants of one season slot or figure: an optional subtitle, the title with the
// caller's count, the blossom colour bar or the food figures, and a small photo grid.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Neighbours
import Hortana.Statistics
import Hortana.Dashboard

Dialog {
    id: dialog
    objectName: "gardenPlantDialog"

    property GardenPlantSet gardenPlants
    // Without its leading "t": "FLOWERINGPLANTS", "FRUITINGPLANTS".
    property string titleKey
    // "blossom" or "fruit".
    property string pictureMode
    property int count
    // A full translation key, or empty for none.
    property string subtitleKey

    modal: true
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 32 : 360)
    padding: 8
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    contentItem: Column {
        spacing: 0
        Label {
            objectName: "gardenPlantDialogSubtitle"
            visible: dialog.subtitleKey !== ""
            width: parent.width
            text: qsTr(dialog.subtitleKey)
            font.italic: true
            font.pixelSize: 14
            bottomPadding: 4
        }
        Label {
            objectName: "gardenPlantDialogTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("t" + dialog.titleKey) + ": " + dialog.count
            font.pixelSize: 16
            bottomPadding: 8
        }
        BlossomColorBarFromGardenPlants {
            visible: dialog.pictureMode === "blossom"
            width: parent.width
            gardenPlants: dialog.gardenPlants
        }
        Item { width: 1; height: 8 }
        GardenPlantListGridPhotos {
            width: 300
            height: 300
            anchors.horizontalCenter: parent.horizontalCenter
            gardenPlants: dialog.gardenPlants
            pictureMode: dialog.pictureMode
        }
    }
}
