// Icon cards for choosing any number of uses (edible parts, medicinal or other uses).
// Like the picture tiles it reports a new selection and shows the one it is given.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Flow {
    id: root

    property var selection: []
    // [{code, icon}] in display order; the label of a code is "t" + the code in capitals.
    property var optionTable: []
    signal selectionEdited(var selection)

    width: parent ? parent.width : implicitWidth
    spacing: 10

    Repeater {
        model: root.optionTable
        delegate: AbstractButton {
            id: card
            objectName: "feature_" + modelData.code
            readonly property bool chosen: root.selection.indexOf(modelData.code) >= 0
            readonly property string labelText: qsTr("t" + modelData.code.toUpperCase())
            width: 66
            height: 84
            focusPolicy: Qt.StrongFocus
            ToolTip.visible: hovered
            ToolTip.text: labelText
            ToolTip.delay: 400
            onClicked: {
                const next = root.selection.slice()
                const at = next.indexOf(modelData.code)
                if (at >= 0)
                    next.splice(at, 1)
                else
                    next.push(modelData.code)
                root.selectionEdited(next)
            }
            background: Rectangle {
                objectName: card.objectName + "Box"
                radius: 20
                color: card.chosen ? Qt.rgba(card.Material.primaryColor.r, card.Material.primaryColor.g,
                                             card.Material.primaryColor.b, 0.2)
                                   : card.Material.dialogColor
                border.width: card.chosen || card.visualFocus ? 2 : 1
                border.color: card.chosen || card.visualFocus ? card.Material.primaryColor : "#E0E0E0"
            }
            contentItem: Column {
                topPadding: 6
                spacing: 4
                SafeAssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 48
                    height: 48
                    fit: Image.PreserveAspectFit
                    path: modelData.icon
                }
                Label {
                    objectName: card.objectName + "Label"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, 50)
                    text: card.labelText
                    font.pixelSize: 11
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
