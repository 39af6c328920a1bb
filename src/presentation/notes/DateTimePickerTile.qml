// One date row of a task: "Set …" without a value; with one the local date and time over
// the label and a button that clears it. A disabled tile is faded and does nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

ItemDelegate {
    id: tile

    property string iconName
    property string label
    // Invalid for none.
    property date value: new Date(NaN)
    property string valueText
    readonly property bool hasValue: !isNaN(value.getTime())
    signal picked()
    signal cleared()

    opacity: enabled ? 1 : 0.5
    onClicked: picked()
    contentItem: RowLayout {
        spacing: 16
        Label {
            text: tile.iconName
            font.family: "Material Icons"
            font.pixelSize: 22
            color: tile.Material.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: tile.objectName + "Title"
                Layout.fillWidth: true
                text: tile.hasValue ? tile.valueText : qsTr("tSET") + " " + tile.label
                elide: Text.ElideRight
            }
            Label {
                objectName: tile.objectName + "Subtitle"
                visible: tile.hasValue
                Layout.fillWidth: true
                text: tile.label
                font.pixelSize: 12
                opacity: 0.7
                elide: Text.ElideRight
            }
        }
        ToolButton {
            objectName: tile.objectName + "Clear"
            visible: tile.hasValue
            text: "close"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 18
            ToolTip.visible: hovered && tile.enabled
            ToolTip.text: qsTr("tCLEAR") + " " + tile.label
            onClicked: if (tile.enabled) tile.cleared()
        }
    }
}
