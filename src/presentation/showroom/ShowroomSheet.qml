// The showroom's bottom sheets: the card colour, top corners rounded by 20, a drag handle.
// A draggable sheet opens at 70 % of the height and drags between 40 % and 95 % (further
// down closes it); any other is as tall as its content.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Popup {
    id: sheet
    property bool draggable: true
    default property alias content: body.data
    readonly property real hostHeight: parent ? parent.height : 600
    property real sheetHeight: 0.7 * hostHeight
    // The content's own height, for a sheet that is not draggable.
    property real naturalHeight: 0

    modal: true
    // Escape closes the sheet, not the page behind it.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: 0
    y: (parent ? parent.height : 0) - height
    width: parent ? parent.width : 400
    height: draggable ? sheetHeight : Math.min(hostHeight, handle.height + naturalHeight)
    padding: 0
    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 20
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: Item {
        Item {
            id: handle
            width: parent.width
            height: 24
            property real startHeight: 0
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: "#9E9E9E"
            }
            DragHandler {
                target: null
                enabled: sheet.draggable
                xAxis.enabled: false
                onActiveChanged: {
                    if (active)
                        handle.startHeight = sheet.sheetHeight
                    else if (handle.startHeight - translation.y < 0.4 * sheet.hostHeight - 48)
                        sheet.close()
                }
                onTranslationChanged: if (active) sheet.sheetHeight = Math.max(0.4 * sheet.hostHeight,
                                           Math.min(0.95 * sheet.hostHeight, handle.startHeight - translation.y))
            }
        }
        Item {
            id: body
            anchors.top: handle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }
}
