// Any of the six soil conditions; tapping a tile reports a new list with it added or removed.
import QtQuick
import Hortana.GardenEditor

SiteTileRow {
    id: control
    objectName: "soilConditionSelector"

    // Condition letters.
    property var conditions: []
    signal reported(var conditions)

    tiles: GardenTables.soilConditions
    isSelected: function(code) { return control.conditions.indexOf(code) >= 0 }
    onTapped: code => control.reported(GardenTables.toggled(control.conditions, code))
}
