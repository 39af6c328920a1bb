// The export page of one garden plant: its QR code and link, the PDF QR sheet and
// profile, and the plant as CSV or GeoJSON.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.PlantDetails
import Hortana.GardenExport

ExportPageScaffold {
    id: page
    objectName: "gardenPlantExportPage"

    readonly property var garden: routeArgs.garden || ({})
    readonly property var gardenPlant: routeArgs.gardenPlant || ({})
    readonly property alias exportActions: actions
    heading: qsTr("tEXPORT_GARDENPLANT")

    function openProfileOptions() {
        const dialog = Dialogs.open(optionsDialog, page, {})
        if (dialog)
            dialog.chosen.connect(function(sections) { actions.exportProfile(sections) })
        return dialog
    }

    GardenPlantExportActions {
        id: actions
        garden: page.garden
        gardenPlant: page.gardenPlant
        onPdfWritten: function(path) { resultDialog.showResult(path) }
    }

    Component {
        id: optionsDialog
        GardenPlantProfileOptionsDialog {}
    }

    PdfExportResultDialog {
        id: resultDialog
        parent: Overlay.overlay
    }

    component ExportSection: Column {
        id: section
        property string icon
        property string title
        property bool expanded: false
        default property alias content: body.data
        Layout.fillWidth: true
        spacing: 0

        ItemDelegate {
            objectName: section.objectName + "Header"
            width: section.width
            onClicked: section.expanded = !section.expanded
            contentItem: RowLayout {
                spacing: 12
                Label { font.family: "Material Icons"; font.pixelSize: 22; text: section.icon }
                Label { Layout.fillWidth: true; text: section.title; font.pixelSize: 16; font.bold: true; elide: Text.ElideRight }
                Label { font.family: "Material Icons"; font.pixelSize: 24; text: section.expanded ? "expand_less" : "expand_more" }
            }
        }
        ColumnLayout {
            id: body
            visible: section.expanded
            x: 12
            width: section.width - 24
            spacing: 12
        }
    }

    component IconButton: Button {
        id: iconButton
        property string glyph
        Layout.fillWidth: true
        highlighted: true
        contentItem: RowLayout {
            readonly property color textColor: iconButton.Material.primaryHighlightedTextColor
            spacing: 8
            Item { Layout.fillWidth: true }
            Label { font.family: "Material Icons"; font.pixelSize: 18; text: iconButton.glyph; color: parent.textColor }
            Label { text: iconButton.text; color: parent.textColor; font: iconButton.font }
            Item { Layout.fillWidth: true }
        }
    }

    ColumnLayout {
        id: list
        Layout.fillWidth: true
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "gardenPlantExportName"
                Layout.fillWidth: true
                text: actions.plantName
                font.pixelSize: 22
                wrapMode: Text.WordWrap
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("tGP_EXPORT_INTRO_TEXT")
                wrapMode: Text.WordWrap
            }
        }

        Pane {
            objectName: "gardenPlantQrCard"
            visible: actions.link !== ""
            Layout.alignment: Qt.AlignHCenter
            Material.elevation: 1
            padding: 16
            ColumnLayout {
                spacing: 0
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("tGP_QR_PREVIEW_TITLE")
                    font.pixelSize: 14
                    font.bold: true
                }
                QrCode {
                    objectName: "gardenPlantQrCode"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    Layout.preferredWidth: 180
                    Layout.preferredHeight: 180
                    quietZonePx: 10
                    text: actions.link
                    Rectangle {
                        anchors.centerIn: parent
                        width: 46
                        height: 46
                        radius: 8
                        color: "white"
                        Image {
                            anchors.fill: parent
                            anchors.margins: 5
                            source: "qrc:/assets/logos/Hortana_logo.png"
                            sourceSize.width: 72
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    spacing: 4
                    Label {
                        objectName: "gardenPlantLink"
                        Layout.maximumWidth: Math.max(100, page.width - 140)
                        topPadding: 4
                        bottomPadding: 4
                        text: actions.link
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 12
                        font.underline: true
                        color: AppRoot.theme.strongAccent
                        elide: Text.ElideMiddle
                        TapHandler {
                            onTapped: actions.openLink()
                            onLongPressed: actions.copyLink()
                        }
                    }
                    ToolButton {
                        objectName: "gardenPlantCopyLink"
                        implicitWidth: 32
                        implicitHeight: 32
                        padding: 0
                        text: "content_copy"
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        font.capitalization: Font.MixedCase
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("tCOPY")
                        onClicked: actions.copyLink()
                    }
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 6
                    Layout.maximumWidth: 260
                    text: qsTr("tGP_QR_SCAN_HINT")
                    font.pixelSize: 12
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
            }
        }

        ExportSection {
            objectName: "gardenPlantExportPdf"
            icon: "picture_as_pdf"
            title: qsTr("tEXPORT_PDF")
            expanded: true
            Label { Layout.fillWidth: true; text: qsTr("tGP_EXPORT_PDF_DESC"); wrapMode: Text.WordWrap }
            IconButton {
                objectName: "gardenPlantExportQrSheet"
                glyph: "qr_code_2"
                text: qsTr("tGP_EXPORT_PDF_QR_FULLPAGE")
                onClicked: actions.exportQrSheet()
            }
            IconButton {
                objectName: "gardenPlantExportProfile"
                Layout.topMargin: -4
                glyph: "description"
                text: qsTr("tGP_EXPORT_PDF_PROFILE")
                onClicked: page.openProfileOptions()
            }
        }

        ExportSection {
            objectName: "gardenPlantExportCsv"
            icon: "table_chart"
            title: qsTr("tEXPORT_CSV")
            Label { Layout.fillWidth: true; text: qsTr("tGP_EXPORT_CSV_DESC"); wrapMode: Text.WordWrap }
            IconButton {
                objectName: "gardenPlantExportCsvButton"
                glyph: "download"
                text: qsTr("tEXPORT_CSV")
                onClicked: actions.exportCsv()
            }
        }

        ExportSection {
            objectName: "gardenPlantExportGeoJson"
            icon: "public"
            title: qsTr("tEXPORT_GEOJSON")
            Label { Layout.fillWidth: true; text: qsTr("tGP_EXPORT_GEOJSON_DESC"); wrapMode: Text.WordWrap }
            GeoJsonExportButton {
                garden: page.garden
                gardenPlant: page.gardenPlant
            }
        }
    }
}
