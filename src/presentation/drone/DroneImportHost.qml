// Shows the drone import's questions for a GardenDroneLayers and hands the answers back.
import QtQuick
import Hortana.Core
import Hortana.Drone

Item {
    id: host

    property GardenDroneLayers droneLayers

    readonly property var dialogs: ({
        importKind: {
            titleKey: "tSELECT_IMPORT_TYPE",
            bodyKey: "tSELECT_IMPORT_TYPE_BODY",
            choices: [
                {key: "tJPEG_EXIF", choice: "exif"},
                {key: "tJPEG_WLD", choice: "wld"},
                {key: "tJPEG_MANUAL", choice: "manual"},
                {key: "tCANCEL", choice: ""}
            ]
        },
        worldFileOrTap: {
            titleKey: "tJPEG_WLD_OR_MANUAL",
            bodyKey: "tJPEG_WLD_OR_MANUAL_BODY",
            choices: [
                {key: "tIMPORT_WLD", choice: "wld"},
                {key: "tPLACE_BY_TAP", choice: "manual"},
                {key: "tCANCEL", choice: ""}
            ]
        }
    })

    Component {
        id: choiceDialog
        DroneImportChoiceDialog {}
    }

    Connections {
        target: host.droneLayers
        function onChoiceRequested(name) {
            const spec = host.dialogs[name]
            const dialog = Dialogs.open(choiceDialog, host, spec)
            if (dialog)
                dialog.chosen.connect(choice => host.droneLayers.answerChoice(choice))
            else
                host.droneLayers.answerChoice("")
        }
    }
}
