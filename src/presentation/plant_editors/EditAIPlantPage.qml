// The page of the plant editor: it owns the editor's state for one plant, runs one save at a
// time and closes with the saved plant; a failed save says so and keeps every edit.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Shell
import Hortana.PlantEditors

Item {
    id: page
    objectName: "editAIPlantPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    // The plant's map form and the opener's token.
    property var plant: ({})
    property int token: 0

    property bool finished: false

    function finishWith(saved) {
        if (finished)
            return
        finished = true
        PlantEditorFlows.finish(token, saved)
    }

    EditAIPlantLogic { id: logic }
    Component.onCompleted: logic.init(page.plant)
    Component.onDestruction: {
        logic.disposeAll()
        // Left by the back navigation: nothing saved.
        page.finishWith(null)
    }

    Connections {
        target: logic
        function onSaveFinished(saved) {
            if (Object.keys(saved).length === 0) {
                SnackBars.show(qsTr(logic.saveError !== "" ? logic.saveError : "tERROR_OCCURRED"), "error")
                return
            }
            // Closing right after this step; the opener gets the plant once.
            page.finishWith(saved)
            Qt.callLater(() => { if (AppRoot.router) AppRoot.router.popPage(saved) })
        }
    }

    EditAIPlantUI {
        anchors.fill: parent
        logic: logic
        plant: page.plant
        onSaveRequested: logic.startSave()
    }
}
