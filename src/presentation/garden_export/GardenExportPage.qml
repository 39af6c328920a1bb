// The export page of a garden: a PDF report through the options dialog, its plants as
// CSV (and CSV import in the same place), and their positions as GeoJSON.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenExport

ExportPageScaffold {
    id: page
    objectName: "gardenExportPage"

    readonly property var garden: routeArgs.garden || ({})
    heading: qsTr("tEXPORT_GARDEN")

    function openPdfOptions() {
        const dialog = Dialogs.open(optionsDialog, page, { garden: page.garden })
        if (dialog)
            dialog.confirmed.connect(options => pdfExport.run(options))
    }

    GardenPdfExportAction {
        id: pdfExport
        garden: page.garden
        onWritten: path => resultDialog.showResult(path)
    }
    PdfExportResultDialog {
        id: resultDialog
        parent: Overlay.overlay
    }
    Component {
        id: optionsDialog
        ExportOptionsDialog {}
    }

    component Panel: ColumnLayout {
        id: panel
        property string glyph
        property string title
        property bool expanded: false
        default property alias body: panelBody.data
        Layout.fillWidth: true
        spacing: 4
        ItemDelegate {
            objectName: panel.objectName + "Header"
            Layout.fillWidth: true
            onClicked: panel.expanded = !panel.expanded
            contentItem: RowLayout {
                spacing: 12
                Label { font.family: "Material Icons"; font.pixelSize: 22; text: panel.glyph; color: Material.accent }
                Label { text: panel.title; font.pixelSize: 16; font.weight: Font.Medium; Layout.fillWidth: true; elide: Text.ElideRight }
                Label { font.family: "Material Icons"; font.pixelSize: 22; text: panel.expanded ? "expand_less" : "expand_more" }
            }
        }
        ColumnLayout {
            id: panelBody
            visible: panel.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8
        }
        MenuSeparator { Layout.fillWidth: true }
    }

    Label {
        objectName: "exportIntroTitle"
        text: qsTr("tEXPORT_INTRO_TITLE")
        font.pixelSize: 18 * 4 / 3
        font.bold: true
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        text: qsTr("tEXPORT_INTRO_TEXT")
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    Panel {
        objectName: "exportPanelPdf"
        glyph: "picture_as_pdf"
        title: qsTr("tEXPORT_PDF")
        expanded: true
        Label { text: qsTr("tEXPORT_PDF_DESC"); wrapMode: Text.Wrap; Layout.fillWidth: true }
        Button {
            objectName: "exportPdfConfigure"
            Layout.fillWidth: true
            highlighted: true
            enabled: !pdfExport.busy
            text: qsTr("tEXPORT_PDF_CONFIGURE")
            onClicked: page.openPdfOptions()
        }
        ProgressBar {
            objectName: "exportPdfProgress"
            Layout.fillWidth: true
            visible: pdfExport.busy
            value: pdfExport.progress
        }
    }

    Panel {
        objectName: "exportPanelCsv"
        glyph: "table_chart"
        title: qsTr("tEXPORT_CSV")
        Label { text: qsTr("tIMPORT_EXPORT_SUBTITLE"); wrapMode: Text.Wrap; Layout.fillWidth: true }
        GardenPlantCsvButtons {
            garden: page.garden
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: qsTr("tIMPORT_CSV_INSTRUCTIONS")
            wrapMode: Text.Wrap
            color: Material.hintTextColor
            Layout.fillWidth: true
        }
    }

    Panel {
        objectName: "exportPanelGeoJson"
        glyph: "public"
        title: qsTr("tEXPORT_GEOJSON")
        Label { text: qsTr("tEXPORT_GEOJSON_DESC"); wrapMode: Text.Wrap; Layout.fillWidth: true }
        GeoJsonExportButton {
            garden: page.garden
        }
    }
}
