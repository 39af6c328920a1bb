// Places `child` in the surrounding stack by which of `fromTop` and `fromRight` (the
// distances from the top and the right edge; Item's own names are taken) are given:
// neither centres it; `fromTop` alone puts it at that depth, centred across; `fromRight` alone
// puts it at that distance from the right edge, centred vertically; both place it
// exactly with its given size. A missing size leaves that dimension to the child.
import QtQuick
import Hortana.Search

Item {
    id: root

    property var fromTop: undefined
    property var fromRight: undefined
    property var childWidth: undefined
    property var childHeight: undefined
    property Item child: null

    readonly property bool hasTop: fromTop !== undefined && fromTop !== null
    readonly property bool hasRight: fromRight !== undefined && fromRight !== null

    anchors.fill: parent

    function place() {
        if (!child)
            return
        child.parent = root
        if (childWidth !== undefined && childWidth !== null)
            child.width = childWidth
        if (childHeight !== undefined && childHeight !== null)
            child.height = childHeight
        const cw = child.width
        const ch = child.height
        if (hasTop && hasRight) {
            child.x = root.width - fromRight - cw
            child.y = fromTop
        } else if (hasTop) {
            child.x = (root.width - cw) / 2
            child.y = fromTop
        } else if (hasRight) {
            child.x = root.width - fromRight - cw
            child.y = (root.height - ch) / 2
        } else {
            child.x = (root.width - cw) / 2
            child.y = (root.height - ch) / 2
        }
    }

    onChildChanged: place()
    onWidthChanged: place()
    onHeightChanged: place()
    onFromTopChanged: place()
    onFromRightChanged: place()
    onChildWidthChanged: place()
    onChildHeightChanged: place()
    Connections {
        target: root.child
        function onWidthChanged() { root.place() }
        function onHeightChanged() { root.place() }
    }
}
