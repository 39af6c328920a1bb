// The ways of adding plants to a garden as a dialog, which closes before its opener runs
// the chosen way (AddPlantsWays).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Garden
import Hortana.Statistics

Dialog {
    id: dialog
    objectName: "addPlantsDialog"

    property GardenHandle garden: null
    // AddPlantsWays.options.
    property var options: []
    // The dialog has closed; the opener runs the way.
    signal wayChosen(string way)

    modal: true
    anchors.centerIn: parent
    width: Math.min(460, parent ? parent.width - 32 : 460)
    title: qsTr("tADD_PLANTS")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        radius: 16
        color: dialog.Material.dialogColor
    }

    function choose(way) {
        dialog.close()
        wayChosen(way)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16
        Label {
            text: qsTr("tHOW_TO_ADD_PLANTS")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Flow {
            id: ways
            Layout.fillWidth: true
            spacing: 12
            // Centred: the rows are as wide as their buttons.
            leftPadding: Math.max(0, (width - childrenRect.width) / 2)
            Repeater {
                model: dialog.options
                AddPlantOptionButton {
                    entry: modelData
                    onClicked: dialog.choose(modelData.way)
                }
            }
        }
    }
}
