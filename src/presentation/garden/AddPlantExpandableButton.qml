// "Add plants" as a button that unfolds below itself into a centred, wrapping row of the
// ways to add plants; a way folds the row before it runs.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Column {
    id: root
    objectName: "addPlantExpandableButton"

    // AddPlantsWays.options, in their order.
    property var options: []
    property bool expanded: false
    signal chosen(string way)

    spacing: 12

    function toggleExpanded() {
        expanded = !expanded
    }

    Button {
        id: main
        objectName: "addPlantsExpand"
        anchors.horizontalCenter: parent.horizontalCenter
        highlighted: true
        contentItem: RowLayout {
            spacing: 8
            Label {
                text: root.expanded ? "close" : "add"
                font.family: "Material Icons"
                font.pixelSize: 20
                color: main.Material.primaryHighlightedTextColor
            }
            Label {
                text: qsTr("tADD_PLANTS")
                font.capitalization: Font.MixedCase
                color: main.Material.primaryHighlightedTextColor
            }
        }
        onClicked: root.toggleExpanded()
    }

    Flow {
        id: optionRow
        objectName: "addPlantOptions"
        width: root.width
        spacing: 12
        // Centred: the rows are as wide as their buttons.
        leftPadding: Math.max(0, (width - childrenRect.width) / 2)
        visible: opacity > 0
        height: root.expanded ? implicitHeight : 0
        opacity: root.expanded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
        Repeater {
            model: root.options
            AddPlantOptionButton {
                entry: modelData
                enabled: root.expanded
                onClicked: {
                    root.toggleExpanded()
                    root.chosen(modelData.way)
                }
            }
        }
    }
}
