// One of the four soil types; tapping a tile chooses it (there is no way to clear it).
import QtQuick
import Hortana.GardenEditor

SiteTileRow {
    id: control
    objectName: "soilTypeSelector"

    // "L", "M", "S", "T", or "" for none.
    property string soilType
    signal reported(string soilType)

    tiles: GardenTables.soilTypes
    isSelected: function(code) { return code === control.soilType }
    onTapped: code => control.reported(code)
}
