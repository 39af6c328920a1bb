// The soil conditions a plant bears as letters: R stone, K chalk, S salt, P pollution,
// under its own header.
import QtQuick
import Hortana.PlantEditors
import Hortana.Search as Search

Search.SearchFormTile {
    id: root
    objectName: "limeStoneSelector"

    property string value
    signal edited(string value)

    labelKey: "tLIMESTONE"
    tooltipKey: "tLIMESTONE_TOOLTIP"

    LetterTileRow {
        readonly property real a: Math.min(width / 4, 90)
        width: parent.width
        centred: true
        namePrefix: "limeStoneSelector"
        tiles: AttributeRules.limeStoneTiles()
        value: root.value
        backWidth: 0.9 * a
        backHeight: 0.9 * a
        backRadius: 5
        boxWidth: a
        boxHeight: a
        // 0.88·A, less where the label below would cover the picture.
        pictureSide: Math.min(0.88 * a, a - 24)
        onEdited: letters => root.edited(letters)
    }
}
