// The question before a garden is deleted; deleting leaves the gardens overview alone on
// the route stack.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Garden
import Hortana.Statistics

Dialog {
    id: dialog
    objectName: "removeGardenDialog"

    property GardenHandle garden: null

    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: I18n.format(qsTr("tREMOVESELECTEDGARDEN"), {gardenName: garden ? garden.name : ""})

    Label {
        width: parent.width
        text: qsTr("tSURE")
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "removeGardenCancel"
            text: qsTr("tCANCEL")
            highlighted: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "removeGardenDelete"
            text: qsTr("tDELETE")
            flat: true
            onClicked: {
                if (dialog.garden)
                    GardenMenus.removeGarden(dialog.garden.gardenId)
                dialog.close()
                Destinations.activate({verb: "replaceAll", route: "GardenRoutes"})
            }
        }
    }
}
