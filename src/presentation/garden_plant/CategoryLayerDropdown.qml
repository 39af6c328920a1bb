// The choice of a plant layer: one item per value, each shown as "tL_" and the layer
// letter (the part of the value's text after its last ".").
import QtQuick
import QtQuick.Controls

ComboBox {
    id: dropdown
    objectName: "categoryLayerDropdown"

    // Values such as "A" or "PlantLayer.A".
    property var values: []
    property string selected
    signal chosen(string value)

    function letterOf(value) {
        const text = String(value)
        return text.substring(text.lastIndexOf(".") + 1)
    }

    model: values
    displayText: selected !== "" ? qsTr("tL_" + letterOf(selected)) : ""
    currentIndex: values.indexOf(selected)
    delegate: ItemDelegate {
        width: dropdown.width
        text: qsTr("tL_" + dropdown.letterOf(modelData))
        highlighted: dropdown.highlightedIndex === index
    }
    onActivated: index => dropdown.chosen(values[index])
}
