// A garden plant's harvest level 0..5 as five small blocks, coloured from red to green
// up to the level and grey beyond it.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Row {
    id: bar
    objectName: "harvestLevelBar"

    property int level: 0

    ToolTip.visible: hover.hovered
    ToolTip.text: qsTr("tHARVEST_LEVEL_TOOLTIP")
    HoverHandler { id: hover }

    Repeater {
        model: NutrientBarTexts.harvestBlockColors(bar.level)
        Item {
            width: 16
            height: 8
            Rectangle {
                objectName: "harvestBlock" + index
                x: 1
                width: 14
                height: 8
                radius: 2
                color: modelData
            }
        }
    }
}
