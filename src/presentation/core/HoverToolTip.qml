// A tooltip over the item that holds this handler while the pointer hovers it, attached on
// the first hover: most labels and elements of a grid's cards are never pointed at, and an
// item or attached tooltip apiece would be made for every one of them.
import QtQuick
import QtQuick.Controls

HoverHandler {
    id: handler

    property string text
    property int delay: 400

    enabled: text !== ""
    onHoveredChanged: {
        handler.parent.ToolTip.delay = handler.delay
        handler.parent.ToolTip.text = handler.text
        handler.parent.ToolTip.visible = hovered
    }
}
