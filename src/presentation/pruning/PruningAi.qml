// Opens the AI pruning advice sheet for one garden plant over any item: a new request with
// the coach's photo, or the advice the coach run already holds.
pragma Singleton
import QtQuick
import Hortana.Core

QtObject {
    // `coachRun`: the coach run that keeps every new answer (or null); `initialResult` an
    // advice in the advisor's answer form with `initialAspect` its photo's width / height.
    function showPruningAiSheet(context, gardenPlantId, coachRun, photoPath, initialResult, initialAspect) {
        const component = Qt.createComponent("qrc:/qt/qml/Hortana/Pruning/PruningAiSheet.qml")
        if (component.status !== Component.Ready) {
            console.warn("❌ The pruning advice sheet cannot be made:", component.errorString())
            return null
        }
        const properties = {gardenPlantId: gardenPlantId, coachRun: coachRun || null, photoPath: photoPath || ""}
        if (initialResult)
            properties.initialResult = initialResult
        if (initialAspect !== undefined && initialAspect !== null)
            properties.initialAspect = initialAspect
        return Dialogs.open(component, context, properties)
    }
}
