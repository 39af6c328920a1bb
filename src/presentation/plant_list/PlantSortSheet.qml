// The sort sheet: the six sort categories, the current one checked; a tap picks one and
// closes the sheet, dismissing it picks nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantList

Drawer {
    id: sheet
    objectName: "plantSortSheet"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(entries.implicitHeight + 16, parent ? parent.height * 0.9 : 600)

    property int current: 0
    signal picked(int category)

    Column {
        id: entries
        width: parent.width
        topPadding: 8
        Repeater {
            model: PlantListChoices.sortCategories()
            ItemDelegate {
                objectName: "sortCategory_" + modelData.index
                width: entries.width
                text: qsTr(modelData.labelKey)
                font.capitalization: Font.MixedCase
                contentItem: Row {
                    spacing: 8
                    Label {
                        width: entries.width - 72
                        text: qsTr(modelData.labelKey)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        visible: modelData.index === sheet.current
                        text: "check"
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                onClicked: {
                    sheet.picked(modelData.index)
                    sheet.close()
                }
            }
        }
    }
}
