// Stand-in for the animal picker until the garden animal feature builds it: a bottom sheet
// of the catalogue's animals; `chosen` hands over the tapped one, closing it chooses none.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Neighbours

Drawer {
    id: sheet
    objectName: "animalPickerSheet"

    signal chosen(var animal)

    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(480, parent ? parent.height * 0.7 : 480)

    AnimalPickerList { id: catalogue }

    Column {
        anchors.fill: parent
        anchors.topMargin: 8
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 4
            radius: 2
            color: "#BDBDBD"
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: catalogue.loading
            visible: running
        }
        ListView {
            width: parent.width
            height: parent.height - 16
            clip: true
            model: catalogue.animals
            delegate: ItemDelegate {
                objectName: "animalChoice"
                width: ListView.view.width
                text: modelData.name
                onClicked: {
                    sheet.chosen(modelData)
                    sheet.close()
                }
            }
        }
    }
}
