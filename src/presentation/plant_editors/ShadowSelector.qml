// The shade tolerance 1 (none) to 4 (full shade) as pictures under its own header.
import QtQuick
import Hortana.PlantEditors
import Hortana.Search as Search
import Hortana.Core

Search.SearchFormTile {
    id: root
    objectName: "shadowSelector"

    property int value
    signal edited(int value)

    labelKey: "tSHADOWTOLERANCE"
    tooltipKey: "tSHADOWTOLERANCE_TOOLTIP"

    PictureChoiceRow {
        id: row
        namePrefix: "shadowSelector"
        width: parent.width
        centred: true
        itemWidth: Math.min(width / 4, 80)
        itemHeight: Math.min(width / 5, 90)
        barWidth: Math.min(itemWidth - 4, 70)
        items: AttributeRules.shadowItems()
        value: root.value
        onEdited: level => {
            Log.debug("ui", "Shadow selected: " + level)
            root.edited(level)
        }
    }
}
