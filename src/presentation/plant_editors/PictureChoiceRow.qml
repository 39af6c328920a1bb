// A row of pictures of which one is the plant's value: the chosen picture carries the amber
// bar along its bottom edge, and a tap (or Space on the focused picture) reports that
// picture's value, again when it is already chosen. The row keeps no value of its own: the
// owner stores what is reported and gives it back as `value`.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Item {
    id: root

    // The value shown; marked is the item whose code equals it exactly.
    property var value
    // [{code, picture}], left to right; `code` is what a tap reports.
    property var items: []
    property real itemWidth: width / 5
    property real itemHeight: itemWidth
    property real barWidth: 50
    property string fallbackPath
    // A centred row that takes only the room it needs; else it starts at the left and scrolls.
    property bool centred: false
    // The items' object names start with it.
    property string namePrefix: objectName

    signal edited(var value)

    implicitWidth: 360
    implicitHeight: itemHeight

    ListView {
        id: row
        objectName: root.namePrefix + "Row"
        x: root.centred ? Math.max(0, (root.width - width) / 2) : 0
        width: Math.min(root.width, contentWidth)
        height: root.itemHeight
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: contentWidth > width
        model: root.items
        delegate: AbstractButton {
            id: item
            objectName: root.namePrefix + "Item_" + modelData.code
            readonly property bool chosen: root.value === modelData.code
            width: root.itemWidth
            height: root.itemHeight
            focusPolicy: Qt.StrongFocus
            onClicked: root.edited(modelData.code)
            Keys.onLeftPressed: row.focusAt(index - 1)
            Keys.onRightPressed: row.focusAt(index + 1)

            SafeAssetImage {
                objectName: item.objectName + "Picture"
                anchors.fill: parent
                anchors.margins: 2
                fit: Image.PreserveAspectFit
                path: modelData.picture
                fallbackPath: root.fallbackPath
            }
            Rectangle {
                objectName: item.objectName + "Bar"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: Math.min(root.barWidth, item.width)
                height: 5
                color: item.chosen ? "#FFC107" : "transparent"
            }
            Rectangle {
                visible: item.visualFocus
                anchors.fill: parent
                radius: 4
                color: "transparent"
                border.width: 2
                border.color: item.Material.accentColor
            }
        }

        function focusAt(index) {
            if (index < 0 || index >= count)
                return
            positionViewAtIndex(index, ListView.Contain)
            const next = itemAtIndex(index)
            if (next)
                next.forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
