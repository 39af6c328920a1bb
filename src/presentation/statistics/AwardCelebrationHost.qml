// Wraps the routed content: shows the celebrator's award dialogs one after another.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Item {
    id: host

    property alias celebrator: celebrator
    readonly property alias dialog: dialog

    GardenAwardCelebrator {
        id: celebrator
        hasNavigator: true
        onShowAward: (awardId, gardenName) => {
            dialog.awardId = awardId
            dialog.gardenName = gardenName
            dialog.open()
        }
    }

    AwardCelebrationDialog {
        id: dialog
        objectName: "awardCelebrationDialog"
        onClosed: celebrator.awardDialogClosed()
    }
}
