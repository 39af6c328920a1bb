// Stand-in for the editable plant card of the card kit until it is in the app: the plant's
// photo, names and the values the editor can change, each of which reports its field key
// when tapped.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Rectangle {
    id: root

    // The plant's map form.
    property var plant: ({})
    signal fieldTap(string key)

    color: "white"
    radius: 12

    component Field: AbstractButton {
        id: field
        property string key
        property string caption
        property string value
        objectName: "cardField_" + key
        Layout.fillWidth: true
        implicitHeight: 44
        onClicked: root.fieldTap(key)
        background: Rectangle {
            radius: 6
            color: field.hovered ? Qt.rgba(0, 0, 0, 0.06) : Qt.rgba(0, 0, 0, 0.03)
        }
        contentItem: Column {
            leftPadding: 8
            topPadding: 4
            Label { text: field.caption; font.pixelSize: 11; color: "#757575" }
            Label { text: field.value; font.pixelSize: 14; color: "#212121"; elide: Text.ElideRight; width: field.width - 16 }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        SafeAssetImage {
            Layout.preferredWidth: parent.width * 0.35
            Layout.fillHeight: true
            fit: Image.PreserveAspectFit
            path: (root.plant.image_card_url && root.plant.image_card_url.length > 0) ? root.plant.image_card_url[0] : ""
            fallbackPath: "assets/images/" + ({B: "Tree", S: "Shrub", K: "Climber", W: "Waterplant"}[root.plant.growtype] || "Perennial") + ".png"
        }
        GridLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            columns: 2
            columnSpacing: 8
            rowSpacing: 8
            Field { key: "common"; caption: qsTr("tCOMMON_NAME"); value: root.plant.name_common || ""; Layout.columnSpan: 2 }
            Field { key: "category"; caption: qsTr("tCATEGORY"); value: root.plant.category || "" }
            Field { key: "sun"; caption: qsTr("tSUNLOVER"); value: String(root.plant.sunlover || "") }
            Field { key: "roottype"; caption: qsTr("tROOT_TYPE"); value: root.plant.roottype || "" }
            Field { key: "climate"; caption: qsTr("tCLIMATEZONE"); value: root.plant.climatezone || "" }
            Field { key: "height"; caption: qsTr("tHEIGHT_M"); value: String(root.plant.height || "") }
            Field { key: "width"; caption: qsTr("tWIDTH_M"); value: String(root.plant.width || "") }
        }
    }
}
