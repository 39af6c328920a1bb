// A placed garden plant's info: its name and variant, its width, age and (for a hedge) its
// hedge length, above its plant card.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantDesigns

Dialog {
    id: dialog
    objectName: "plannerPlantInfoDialog"

    // {title, lines: [{key, value, unit, suffixKey}], plant}, as the page state gives it.
    property var info: ({})

    modal: true
    anchors.centerIn: parent
    title: info.title || ""

    ScrollView {
        implicitWidth: column.implicitWidth
        implicitHeight: Math.min(column.implicitHeight, (dialog.parent ? dialog.parent.height : 800) * 0.75)
        Column {
            id: column
            spacing: 4
            Repeater {
                model: dialog.info.lines || []
                Label {
                    objectName: "plannerPlantInfoLine"
                    required property var modelData
                    text: qsTr(modelData.key) + ": " + modelData.value + modelData.unit
                          + (modelData.suffixKey ? qsTr(modelData.suffixKey) : "")
                }
            }
            // The card's sun stands 0.2 of its height above its top edge: room for it above.
            Item {
                width: card.width
                height: card.height * 1.2
                HortaplayCardPopup {
                    id: card
                    anchors.bottom: parent.bottom
                    plant: dialog.info.plant || ({})
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "plannerPlantInfoClose"
            text: qsTr("tCLOSE")
            flat: true
            onClicked: dialog.close()
        }
    }
}
