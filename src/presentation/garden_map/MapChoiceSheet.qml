// A bottom sheet listing choices (translation keys); picking one reports its index and closes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Drawer {
    id: sheet

    property var choices: []
    property string glyph
    signal picked(int index)

    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(list.contentHeight + 16, (parent ? parent.height : 600) * 0.7)
    modal: true

    ListView {
        id: list
        objectName: sheet.objectName + "List"
        anchors.fill: parent
        anchors.topMargin: 8
        clip: true
        model: sheet.choices
        delegate: ItemDelegate {
            objectName: "choice_" + modelData
            width: ListView.view.width
            text: qsTr(modelData)
            icon.width: 0
            leftPadding: 56
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.glyph
                font.family: "Material Icons"
                font.pixelSize: 22
                color: Qt.rgba(0, 0, 0, 0.6)
            }
            onClicked: {
                sheet.picked(index)
                sheet.close()
            }
        }
    }
}
