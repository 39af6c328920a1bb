// Opens the go-to dialogs: `done(id)` runs with the id the user confirmed.
pragma Singleton
import QtQuick
import Hortana.Core

QtObject {
    readonly property Component dialogComponent: Component { GoToIdDialog {} }

    function open(parentItem, kind, done) {
        const dialog = Dialogs.open(dialogComponent, parentItem, {kind: kind})
        if (dialog)
            dialog.chosen.connect(function(id) { if (done) done(id) })
        return dialog
    }
    function showGoToGPIdDialog(parentItem, done) { return open(parentItem, "gardenPlant", done) }
    function showGoToGardenIdDialog(parentItem, done) { return open(parentItem, "garden", done) }
}
