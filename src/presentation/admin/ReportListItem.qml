// One report: its type, status and reason, a status dropdown, the reported user and a
// delete, who reported whom, the reported content and its age. A tap opens the details.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Admin

ItemDelegate {
    id: item
    objectName: "reportListItem"

    // A row of the board model, the model the status changes go to, and the dialogs
    // of the screen the row stands on (they outlive the row, which a new list rebuilds).
    property var report: ({})
    property ReportBoardModel board: null
    property var actions: null

    readonly property alias row: row

    padding: 12
    width: ListView.view ? ListView.view.width : implicitWidth
    onClicked: item.actions.showDetails(item.report)

    ReportRow {
        id: row
        report: item.report
    }

    contentItem: Column {
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(heading.height, actionsRow.height)
            Column {
                id: heading
                width: parent.width - actionsRow.width - 8
                spacing: 4
                Row {
                    spacing: 6
                    Label {
                        objectName: "reportTypeIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        text: item.report.typeIcon
                        color: item.report.typeColour
                    }
                    Label {
                        objectName: "reportType"
                        anchors.verticalCenter: parent.verticalCenter
                        text: (item.report.contentType || "").toUpperCase()
                        font.bold: true
                        font.pixelSize: 12
                        maximumLineCount: 1
                    }
                    ReportStatusChip { anchors.verticalCenter: parent.verticalCenter; report: item.report }
                }
                Label {
                    objectName: "reportReason"
                    width: parent.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: qsTr("reason") + ": " + (item.report.reason || "")
                }
            }
            Row {
                id: actionsRow
                anchors.right: parent.right
                spacing: 0
                ComboBox {
                    id: statusBox
                    objectName: "reportStatusBox"
                    implicitWidth: 130
                    implicitHeight: 40
                    font.pixelSize: 12
                    model: item.board ? item.board.statuses : []
                    displayText: item.report.statusText || ""
                    delegate: ItemDelegate {
                        required property string modelData
                        required property int index
                        objectName: "reportStatusOption_" + modelData
                        width: statusBox.width
                        text: modelData.charAt(0).toUpperCase() + modelData.slice(1)
                        highlighted: statusBox.highlightedIndex === index
                    }
                    // The change rebuilds the list this row belongs to; sending it from inside the
                    // box's own signal would destroy the box while it still runs.
                    onActivated: (index) => {
                        if (!item.board)
                            return
                        const board = item.board, id = item.report.id, from = item.report.status, to = model[index]
                        Qt.callLater(() => board.chooseStatus(id, from, to))
                    }
                }
                ToolButton {
                    objectName: "reportViewUser"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 20
                    text: "person"
                    Material.foreground: "#43a047"
                    ToolTip.visible: hovered
                    ToolTip.text: "View User"
                    onClicked: item.actions.viewUser(item.report, false)
                }
                ToolButton {
                    objectName: "reportDelete"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 20
                    text: "delete"
                    Material.foreground: "#e53935"
                    ToolTip.visible: hovered
                    ToolTip.text: "Delete Content"
                    onClicked: item.actions.confirmDelete(item.report, false)
                }
            }
        }
        Row {
            spacing: 4
            Label { font.family: "Material Icons"; font.pixelSize: 14; text: "person"; anchors.verticalCenter: parent.verticalCenter }
            Label { objectName: "reportReporter"; text: row.reporterName !== "" ? row.reporterName : "..." }
            Label { font.family: "Material Icons"; font.pixelSize: 14; text: "sync_alt"; anchors.verticalCenter: parent.verticalCenter }
            Label { objectName: "reportTarget"; text: row.targetName !== "" ? row.targetName : "..." }
        }
        ExpandableRichText {
            objectName: "reportContent"
            width: parent.width
            visible: row.content !== ""
            text: row.content
            maxChars: 300
            fontSize: 14
            selectable: false
        }
        Label {
            objectName: "reportNoContent"
            visible: row.content === ""
            text: qsTr("no_content")
            color: "grey"
        }
        Row {
            spacing: 4
            Label { font.family: "Material Icons"; font.pixelSize: 14; text: "schedule"; color: "grey"; anchors.verticalCenter: parent.verticalCenter }
            Label {
                objectName: "reportAge"
                text: item.report.createdAt ? ViewText.relativeTimeText(item.report.createdAt) : ""
                color: "grey"
                font.pixelSize: 12
            }
        }
    }

}
