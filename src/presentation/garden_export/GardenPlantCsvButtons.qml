// The CSV export and import of a garden's plants, side by side; both wait while one runs.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.GardenExport

RowLayout {
    id: buttons
    objectName: "gardenPlantCsvButtons"

    property alias garden: action.garden
    readonly property alias csvAction: action

    spacing: 12

    GardenPlantCsvAction {
        id: action
    }

    component GlyphButton: Button {
        id: glyphButton
        property string glyph
        contentItem: RowLayout {
            spacing: 6
            Label { font.family: "Material Icons"; font.pixelSize: 18; text: glyphButton.glyph; color: glyphButton.enabled ? Material.accent : Material.hintTextColor }
            Label { text: glyphButton.text; font.weight: Font.Medium; color: glyphButton.enabled ? Material.accent : Material.hintTextColor }
        }
    }

    GlyphButton {
        objectName: "csvExport"
        glyph: "download"
        text: qsTr("tEXPORT_CSV")
        flat: true
        enabled: !action.busy
        onClicked: action.exportCsv()
    }
    GlyphButton {
        objectName: "csvImport"
        glyph: "upload"
        text: qsTr("tIMPORT_CSV")
        flat: true
        enabled: !action.busy
        onClicked: action.importCsv()
    }
}
