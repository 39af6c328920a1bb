// Three outside reference pages for the plant's Latin name; a row closes the sheet, then
// opens its page in the browser.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.PlantEditors

Drawer {
    id: sheet
    objectName: "lookupSourcesSheet"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: column.implicitHeight + 8

    property string latinName

    function openAfterClosing(address) {
        sheet.close()
        LookupSources.open(address)
    }

    component Row: ItemDelegate {
        property string glyph
        property string subtitle
        Layout.fillWidth: true
        contentItem: RowLayout {
            spacing: 16
            Label { font.family: "Material Icons"; font.pixelSize: 22; text: parent.parent.glyph }
            Column {
                Layout.fillWidth: true
                Label { text: parent.parent.parent.text }
                Label {
                    visible: text !== ""
                    text: parent.parent.parent.subtitle
                    font.pixelSize: 12
                    color: Material.hintTextColor
                }
            }
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0
        Label {
            Layout.margins: 16
            text: qsTr("tLOOKUP_SOURCE")
            font.pixelSize: 18
            font.weight: Font.Medium
        }
        Row {
            objectName: "lookupEncyclopedia"
            glyph: "public"
            text: "Wikipedia"
            onClicked: sheet.openAfterClosing(LookupSources.encyclopediaArticle(sheet.latinName, LookupSources.appLanguage()))
        }
        Row {
            objectName: "lookupSearch"
            glyph: "search"
            text: "Ecosia"
            onClicked: sheet.openAfterClosing(LookupSources.webSearch(sheet.latinName))
        }
        Row {
            objectName: "lookupPlantDatabase"
            glyph: "travel_explore"
            text: "PFAF"
            subtitle: LookupSources.plantDatabaseHost()
            onClicked: sheet.openAfterClosing(LookupSources.plantDatabasePage(sheet.latinName))
        }
    }
}
