// The user's interests as removable chips in their order, and a chip that adds more through
// the selection dialog; every change is reported as a new list.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Profile

Flow {
    id: editor
    objectName: "userInterestsEditor"

    property var interests: []
    signal changed(var interests)

    spacing: 8

    Repeater {
        model: editor.interests
        delegate: Rectangle {
            objectName: "interestChip_" + modelData
            implicitWidth: chipRow.implicitWidth + 20
            implicitHeight: 32
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: editor.Material.dividerColor
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: InterestChoices.label(modelData)
                }
                ToolButton {
                    objectName: "interestChipRemove_" + modelData
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    padding: 0
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 16
                    text: "close"
                    onClicked: editor.changed(InterestChoices.without(editor.interests, modelData))
                }
            }
        }
    }
    Button {
        objectName: "interestAdd"
        flat: true
        text: "+  " + qsTr("tADD")
        onClicked: Dialogs.open(selection, editor, {selected: editor.interests})
    }

    Component {
        id: selection
        InterestSelectionDialog {
            onChosen: function(keys) { editor.changed(keys) }
        }
    }
}
