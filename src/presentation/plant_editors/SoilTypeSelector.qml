// The soil types a plant takes (light, medium, heavy, clay) as letters L, M, S and T,
// under its own header.
import QtQuick
import Hortana.PlantEditors
import Hortana.Search as Search

Search.SearchFormTile {
    id: root
    objectName: "soilTypeSelector"

    property string value
    signal edited(string value)

    labelKey: "tSOILTYPE"
    tooltipKey: "tSOILTYPE_TOOLTIP"

    LetterTileRow {
        readonly property real w: width
        width: parent.width
        namePrefix: "soilTypeSelector"
        tiles: AttributeRules.soilTypeTiles()
        value: root.value
        backWidth: w / 4.5
        backHeight: w / 3.5
        backRadius: 6
        boxWidth: w / 4
        boxHeight: w / 3
        pictureSide: w / 5
        onEdited: letters => root.edited(letters)
    }
}
