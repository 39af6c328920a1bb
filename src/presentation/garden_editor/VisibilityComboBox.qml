// The five visibility levels of a garden, "private" first.
import QtQuick
import QtQuick.Controls
import Hortana.GardenEditor

ComboBox {
    id: box
    objectName: "visibilityBox"

    property string visibility: "private"
    signal chosen(string visibility)

    readonly property var levels: GardenTables.visibilities
    function indexOfLevel(code) {
        for (let i = 0; i < levels.length; ++i)
            if (levels[i].code === code)
                return i
        return 0
    }

    model: levels
    currentIndex: indexOfLevel(visibility)
    displayText: currentIndex >= 0 ? qsTr(levels[currentIndex].labelKey) : ""
    onActivated: index => box.chosen(levels[index].code)

    delegate: ItemDelegate {
        objectName: "visibilityOption_" + modelData.code
        width: box.width
        text: qsTr(modelData.labelKey)
        highlighted: box.highlightedIndex === index
    }
}
