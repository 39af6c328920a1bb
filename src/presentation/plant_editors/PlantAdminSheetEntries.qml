// The administrators' entries of a plant's action sheet: upload pictures, look at the
// stored pictures, and edit the plant's data in the plant editor; each closes the sheet
// first. The sheet shows them only for the role "admin".
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantEditors

ColumnLayout {
    id: root
    objectName: "plantAdminSheetEntries"

    // The plant's map form, and the sheet to close.
    property var plant: ({})
    property var sheet: null
    // Where the message after a save shows; the opener's page.
    signal uploadRequested()
    signal storageRequested()

    spacing: 0

    function closeSheet() {
        if (root.sheet)
            root.sheet.close()
    }

    component Entry: ItemDelegate {
        property string glyph
        property string subtitle
        Layout.fillWidth: true
        contentItem: RowLayout {
            spacing: 16
            Label {
                font.family: "Material Icons"
                font.pixelSize: 22
                text: parent.parent.glyph
                color: Material.primary
            }
            Column {
                Layout.fillWidth: true
                Label { text: parent.parent.parent.text; width: parent.width; elide: Text.ElideRight }
                Label {
                    visible: text !== ""
                    text: parent.parent.parent.subtitle
                    font.pixelSize: 12
                    color: Material.hintTextColor
                }
            }
        }
    }

    Entry {
        objectName: "sheetAdminUpload"
        glyph: "cloud_upload"
        text: qsTr("tADMIN_UPLOAD_PLANT_IMAGES")
        onClicked: { root.closeSheet(); root.uploadRequested() }
    }
    Entry {
        objectName: "sheetAdminStorage"
        glyph: "folder"
        text: "Storage-Inhalt ansehen"
        subtitle: "plant-images/" + (root.plant.id || 0) + "/"
        onClicked: {
            // The overview lives on after the details sheet, which closes first.
            const plant = root.plant
            const context = root.sheet && root.sheet.parent ? root.sheet.parent : root
            root.closeSheet()
            root.storageRequested()
            const overview = Qt.createComponent("qrc:/qt/qml/Hortana/AdminPhotos/PlantStorageOverviewSheet.qml")
            if (overview.status === Component.Ready)
                Dialogs.open(overview, context, {plantId: plant.id || 0, nameLatin: plant.name_latin || ""})
            else
                console.warn("❌ PlantStorageOverviewSheet cannot be made:", overview.errorString())
        }
    }
    Entry {
        objectName: "sheetAdminEdit"
        glyph: "edit_note"
        text: qsTr("tEDIT_PLANT")
        onClicked: {
            const plant = root.plant
            root.closeSheet()
            PlantEditorFlows.openEditPage(plant, null, saved => {
                if (saved)
                    SnackBars.show(qsTr("tPLANT_SAVED"), "plain")
            })
        }
    }
}
