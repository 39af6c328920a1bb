// A user's newest events: event, screen, metadata and date, 900 wide and scrolling
// both ways; logged errors in red and bold, events other than screen views in italics.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Admin

Item {
    id: table
    objectName: "userLogsTable"

    property alias userId: logs.userId
    readonly property alias rows: logs.rows

    readonly property var columns: [
        {title: "Event", key: "event", width: 170},
        {title: "Screen", key: "screen", width: 190},
        {title: "Metadata", key: "metadata", width: 350},
        {title: "Date", key: "date", width: 160}
    ]

    UserLogsModel { id: logs; objectName: "userLogsModel" }

    Label {
        id: heading
        x: 8
        y: 8
        text: "Logs"
        font.bold: true
        font.pixelSize: 14
    }
    Rectangle {
        id: divider
        y: heading.y + heading.height + 6
        width: table.width
        height: 1
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: logs.loading
        visible: running
    }
    Flickable {
        id: scroller
        objectName: "userLogsScroller"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: table.width
        visible: !logs.loading
        clip: true
        contentWidth: 900
        contentHeight: rowsColumn.implicitHeight
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOn }

        Column {
            id: rowsColumn
            width: 900
            Row {
                spacing: 8
                leftPadding: 8
                height: 28
                Repeater {
                    model: table.columns // fixed for the layout's life
                    Label {
                        required property var modelData
                        width: modelData.width
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.title
                        font.bold: true
                        font.pixelSize: 12
                    }
                }
            }
            Repeater {
                model: logs.rows
                delegate: Row {
                    id: logRow
                    objectName: "userLogRow"
                    required property var modelData
                    spacing: 8
                    leftPadding: 8
                    height: 22
                    Repeater {
                        model: table.columns // fixed for the layout's life
                        Label {
                            required property var modelData
                            objectName: "userLogCell_" + modelData.key
                            width: modelData.width
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: logRow.modelData[modelData.key]
                            font.pixelSize: 11
                            font.bold: logRow.modelData.style === "error"
                            font.italic: logRow.modelData.style === "italic"
                            color: logRow.modelData.style === "error" ? "#d32f2f" : Material.foreground
                        }
                    }
                }
            }
        }
    }
}
