// A read-only list of garden plants with their copies, age, area and nutrients.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Statistics
import Hortana.Dashboard

Dialog {
    id: dialog
    objectName: "simplePlantListDialog"

    property GardenPlantSet gardenPlants
    property string titleKey
    readonly property var totals: DashboardFigures.simpleListTotals(gardenPlants)
    readonly property var rows: DashboardFigures.simpleListRows(gardenPlants)

    modal: true
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 32 : 500)
    height: Math.min(implicitHeight, parent ? parent.height * 0.8 : 600)
    header: Label {
        objectName: "simplePlantListTitle"
        padding: 20
        bottomPadding: 8
        wrapMode: Text.WordWrap
        text: qsTr(dialog.titleKey) + "\n" + qsTr("tTOTAL") + ": " + dialog.totals.copies + " • "
              + qsTr("tAREA") + ": " + dialog.totals.area
        font.pixelSize: 18
    }
    footer: DialogButtonBox {
        Button {
            objectName: "simplePlantListClose"
            text: qsTr("tCLOSE")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    contentItem: Item {
        implicitHeight: dialog.rows.length === 0 ? empty.implicitHeight : Math.min(list.contentHeight, 2000)
        Label {
            id: empty
            objectName: "noPlantsOfThisType"
            visible: dialog.rows.length === 0
            padding: 12
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("tNO_PLANTS_OF_THIS_TYPE")
        }
        ListView {
            id: list
            objectName: "simplePlantList"
            anchors.fill: parent
            visible: dialog.rows.length > 0
            clip: true
            model: dialog.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: Column {
                width: ListView.view.width
                spacing: 2
                Label {
                    objectName: "simplePlantRowTitle"
                    width: parent.width
                    text: modelData.title
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Label {
                    objectName: "simplePlantRowSubtitle"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("tAGE") + ": " + modelData.age + " / " + modelData.ageMax + " • "
                          + qsTr("tAREA") + ": " + modelData.area
                    color: "grey"
                }
                Repeater {
                    model: modelData.nutrients
                    Label {
                        x: 16
                        text: qsTr(modelData.key) + ": " + modelData.value
                        font.pixelSize: 12
                    }
                }
                Rectangle { width: parent.width; height: 1; color: "#E0E0E0" }
            }
        }
    }
}
