// One filter of the reports board: its icon and a dropdown of labelled values.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: filter

    property string name
    property string iconName
    // [{label, value}]
    property var items: []
    property string value
    signal chosen(string value)

    implicitHeight: box.implicitHeight

    Label {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Material Icons"
        font.pixelSize: 20
        text: filter.iconName
    }
    ComboBox {
        id: box
        objectName: "reportFilter" + filter.name
        anchors.left: icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        textRole: "label"
        valueRole: "value"
        model: filter.items
        currentIndex: indexOfValue(filter.value)
        delegate: ItemDelegate {
            required property var modelData
            objectName: "reportFilterOption_" + modelData.value
            width: box.width
            text: modelData.label
        }
        onActivated: filter.chosen(currentValue)
    }
}
