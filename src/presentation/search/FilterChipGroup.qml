// A wrapping row of toggle chips, one per flag of one flag group of the search filter.
// A tap publishes the filter with that flag negated, then reports the flag's name and
// new value (for usage tracking) when the group reports.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material

Flow {
    id: root

    required property SearchFilterModel filterModel
    // The filter's flag group: "appearanceList", "specialtyList", ...
    property string group
    // [{labelKey, flag, name (reported; the flag when absent), colour (optional tint)}]
    property var options: []
    signal reported(string name, bool value)

    // `colour` (a colour or its name) at opacity `alpha`.
    function tint(colour, alpha) {
        const c = Qt.lighter(colour, 1.0)
        return Qt.rgba(c.r, c.g, c.b, alpha)
    }

    width: parent ? parent.width : implicitWidth
    spacing: 8

    Repeater {
        model: root.options
        delegate: AbstractButton {
            id: chip
            objectName: "chip_" + modelData.flag
            readonly property bool selected: root.filterModel.revision >= 0
                                             && root.filterModel.flag(root.group, modelData.flag)
            readonly property bool tinted: modelData.colour !== undefined
            focusPolicy: Qt.StrongFocus
            implicitHeight: 32
            implicitWidth: chipLabel.implicitWidth + (selected ? 40 : 24)
            onClicked: {
                const value = root.filterModel.toggleFlag(root.group, modelData.flag)
                root.reported(modelData.name !== undefined ? modelData.name : modelData.flag, value)
            }
            background: Rectangle {
                objectName: chip.objectName + "Box"
                radius: 8
                color: chip.tinted ? root.tint(modelData.colour, chip.selected ? 0.6 : 0.2)
                                   : chip.selected ? root.tint(chip.Material.accentColor, 0.35) : "transparent"
                border.width: chip.visualFocus ? 2 : 1
                border.color: chip.visualFocus ? chip.Material.accentColor
                                               : chip.selected ? chip.Material.accentColor : chip.Material.hintTextColor
            }
            contentItem: Row {
                spacing: 4
                leftPadding: 10
                Label {
                    visible: chip.selected
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 16
                    text: "check"
                }
                Label {
                    id: chipLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr(modelData.labelKey)
                }
            }
        }
    }
}
