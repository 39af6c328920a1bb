// One tab's content: it scrolls by itself, with room at the end.
import QtQuick
import QtQuick.Controls

Flickable {
    id: root
    default property alias content: holder.data
    contentWidth: width
    contentHeight: holder.childrenRect.height + 60
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}
    Item {
        id: holder
        x: 8
        y: 5
        width: root.width - 16
    }
}
