// Stand-in for the plant details' "more" sheet: the plant's names and, for an
// administrator, the entry that uploads its photos, until the plant details feature builds
// the full sheet.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Drawer {
    id: sheet
    objectName: "detailsPageBottomSheet"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: content.implicitHeight + 32

    // The catalogue plant's map form.
    property var plant: ({})
    property bool admin: false
    signal adminUploadChosen()

    Column {
        id: content
        x: 16
        y: 16
        width: sheet.width - 32
        spacing: 8
        Label {
            width: parent.width
            text: sheet.plant.name_common || ""
            font.pixelSize: 20
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            width: parent.width
            text: sheet.plant.name_latin || ""
            font.italic: true
            elide: Text.ElideRight
        }
        ItemDelegate {
            objectName: "adminUploadEntry"
            visible: sheet.admin
            width: parent.width
            text: qsTr("tADMIN_UPLOAD_PLANT_IMAGES")
            icon.source: ""
            onClicked: {
                sheet.close()
                sheet.adminUploadChosen()
            }
        }
    }
}
