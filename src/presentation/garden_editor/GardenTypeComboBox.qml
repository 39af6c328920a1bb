// The thirteen garden types, each with its icon and translated name.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.GardenEditor

ComboBox {
    id: box
    objectName: "gardenTypeBox"

    // The chosen type's stored name.
    property string gardenType: "open"
    signal chosen(string gardenType)

    readonly property var types: GardenTables.gardenTypes
    function indexOfType(name) {
        for (let i = 0; i < types.length; ++i)
            if (types[i].name === name)
                return i
        return 0
    }

    model: types
    currentIndex: indexOfType(gardenType)
    displayText: currentIndex >= 0 ? qsTr(types[currentIndex].labelKey) : ""
    onActivated: index => box.chosen(types[index].name)

    delegate: ItemDelegate {
        objectName: "gardenTypeOption_" + modelData.name
        width: box.width
        highlighted: box.highlightedIndex === index
        contentItem: Row {
            spacing: 12
            Label {
                font.family: "Material Icons"
                font.pixelSize: 20
                text: modelData.icon
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: qsTr(modelData.labelKey)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
