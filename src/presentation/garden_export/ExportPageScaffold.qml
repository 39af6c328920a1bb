// The frame of the export pages: a tool bar with the way back and the title, and the
// page's export actions below it, scrolling when they are taller than the page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Shell

Page {
    id: page

    property string routeName
    property var routeArgs: ({})
    property string routePath
    property string heading
    default property alias actions: column.data

    header: ToolBar {
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "exportBack" }
            Label {
                objectName: "exportHeading"
                text: page.heading
                font.pixelSize: 20
                elide: Label.ElideRight
                Layout.fillWidth: true
                Layout.leftMargin: 12
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "exportScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            y: 24
            x: (scroller.width - width) / 2
            width: Math.min(scroller.width - 48, 560)
            spacing: 12
        }
    }
}
