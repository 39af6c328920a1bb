// One step of the creation wizard: its content in a vertically scrolling column.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.GardenEditor

Flickable {
    id: page
    default property alias content: column.data

    // Scrolls just far enough that the bottom of `item` (inside this page) shows above the
    // page's lower edge, where the wizard's step dots and buttons follow.
    function showBottomOf(item) {
        const bottom = item.mapToItem(page.contentItem, 0, item.height).y + 8
        if (bottom > page.contentY + page.height)
            page.contentY = Math.min(Math.max(0, page.contentHeight - page.height), bottom - page.height)
    }

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 32
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    ColumnLayout {
        id: column
        x: 20
        y: 16
        width: page.width - 40
        spacing: 12
    }
}
