// Says where a written PDF is and offers to open it with the desktop's program or to
// share it. `showResult(path)` opens it, or says instead that the file is gone.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.GardenExport

Dialog {
    id: dialog
    objectName: "pdfExportResultDialog"

    property string path

    function showResult(filePath) {
        if (!result.present(filePath))
            return false
        dialog.path = filePath
        dialog.open()
        return true
    }

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 520, 520)
    title: qsTr("tPDF_SUCCESSFULLY_SAVED")

    PdfExportResult {
        id: result
    }

    Label {
        objectName: "pdfExportResultPath"
        width: parent.width
        text: dialog.path
        font.pointSize: 12
        wrapMode: Text.WrapAnywhere
    }

    component GlyphButton: Button {
        id: glyphButton
        property string glyph
        contentItem: RowLayout {
            spacing: 6
            Label {
                font.family: "Material Icons"
                font.pixelSize: 18
                text: glyphButton.glyph
                color: glyphButton.highlighted ? Material.foreground : Material.accent
            }
            Label {
                text: glyphButton.text
                font.pixelSize: glyphButton.font.pixelSize
                font.weight: Font.Medium
                // As the dialog's other buttons write their labels.
                font.capitalization: Font.AllUppercase
                color: glyphButton.highlighted ? Material.foreground : Material.accent
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "pdfExportResultClose"
            text: qsTr("tCLOSE")
            flat: true
            onClicked: dialog.close()
        }
        GlyphButton {
            objectName: "pdfExportResultOpen"
            text: qsTr("tOPEN")
            glyph: "folder_open"
            flat: true
            onClicked: {
                dialog.close()
                result.openFile(dialog.path)
            }
        }
        GlyphButton {
            objectName: "pdfExportResultShare"
            text: qsTr("tSHARE")
            glyph: "share"
            highlighted: true
            Material.foreground: "white"
            onClicked: {
                dialog.close()
                result.share(dialog.path)
            }
        }
    }
}
