// The plant's traits (evergreen, deciduous, spikes, hedge, ...) as chips; a tap reports a
// new list with the trait removed, or appended. The list given is never changed.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantEditors

Flow {
    id: root
    objectName: "forteSelector"

    property var value: []
    signal edited(var value)

    width: parent ? parent.width : implicitWidth
    // 12 between chips (the chip's 4 of room and this), 8 between lines.
    spacing: 8

    Repeater {
        model: AttributeRules.forteChips()
        delegate: Item {
            width: chip.width + 4
            height: chip.height
            AbstractButton {
                id: chip
                objectName: "forteChip_" + modelData.code
                readonly property bool selected: root.value.indexOf(modelData.code) >= 0
                focusPolicy: Qt.StrongFocus
                implicitHeight: 32
                implicitWidth: chipLabel.implicitWidth + (selected ? 40 : 24)
                onClicked: root.edited(AttributeRules.toggleKey(root.value, modelData.code))
                background: Rectangle {
                    radius: 8
                    readonly property color accent: chip.Material.accentColor
                    color: chip.selected ? Qt.rgba(accent.r, accent.g, accent.b, 0.35) : "transparent"
                    border.width: chip.visualFocus ? 2 : 1
                    border.color: chip.visualFocus || chip.selected ? accent : chip.Material.hintTextColor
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
}
