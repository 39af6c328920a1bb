// Stand-in for the sheet that passes on a public garden's link: names the garden until
// the sheet lands.
import QtQuick
import QtQuick.Controls

Drawer {
    id: sheet
    objectName: "publicGardenShareSheet"

    property int gardenId
    property string gardenName

    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: 160
    Label {
        anchors.centerIn: parent
        text: qsTr("tSHARE") + " " + sheet.gardenName
    }
}
