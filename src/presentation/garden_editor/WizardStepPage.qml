// One step of the creation wizard: its content in a vertically scrolling column.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.GardenEditor

Flickable {
    id: page
    default property alias content: column.data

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
