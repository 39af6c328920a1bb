// One pointer watcher for the tooltips of many items of its parent: the item `itemAt` finds
// under the pointer shows the text `textOf` gives for it, over itself, and hides it once the
// pointer leaves it. A handler apiece cost every item an object and its bindings when made,
// and few are ever pointed at.
import QtQuick
import QtQuick.Controls

HoverHandler {
    id: handler

    // The item with a tooltip at `position` (in the parent's coordinates), or null.
    property var itemAt: position => null
    // The tooltip text of an item `itemAt` found.
    property var textOf: item => ""
    property int delay: 400

    readonly property Item under: hovered ? itemAt(point.position) : null
    property Item shown: null
    onUnderChanged: {
        if (shown)
            shown.ToolTip.visible = false
        shown = under
        if (!under)
            return
        under.ToolTip.delay = handler.delay
        under.ToolTip.text = handler.textOf(under)
        under.ToolTip.visible = true
    }
}
