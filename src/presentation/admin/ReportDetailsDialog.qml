// A report in full: status and reason, when and what was reported, both users and the
// details, with the ways to look at the content and the user, to resolve, dismiss or
// delete it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Admin

Dialog {
    id: dialog
    objectName: "reportDetailsDialog"

    property var report: ({})
    property ReportBoardModel board: null
    property var actions: null

    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 16 : 500)
    height: Math.min(600, parent ? parent.height - 16 : 600)
    modal: true
    padding: 0
    topPadding: 0

    header: Rectangle {
        height: 84
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Material.primary }
            GradientStop { position: 1; color: Qt.lighter(Material.primary, 1.35) }
        }
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 28
                text: dialog.report.typeIcon || "report"
                color: "white"
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Label {
                    objectName: "reportDetailsTitle"
                    text: (dialog.report.contentType || "").toUpperCase() + " Report Details"
                    color: "white"
                    font.bold: true
                    font.pixelSize: 17
                }
                Label {
                    text: "Report ID: #" + dialog.report.id
                    color: "white"
                    font.pixelSize: 13
                }
            }
        }
        ToolButton {
            objectName: "reportDetailsClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            text: "close"
            Material.foreground: "white"
            onClicked: dialog.close()
        }
    }

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: cards.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: cards
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
            Repeater {
                // The cards of one report: fixed for the layout's life.
                model: [
                    {title: "Status & Reason", rows: [["Status", dialog.report.statusText], ["Reason", dialog.report.reason]]},
                    {title: "Report Information", rows: [["Content Type", (dialog.report.contentType || "").toUpperCase()],
                                                         ["Content ID", dialog.report.contentId],
                                                         ["Reported At", dialog.report.reportedAt]]},
                    {title: "User Information", rows: [["Reporter ID", dialog.report.userId],
                                                       ["Target User ID", dialog.report.targetUserId]]},
                    {title: "Additional Details", rows: [["Details", dialog.report.details]]}
                ]
                delegate: Pane {
                    required property var modelData
                    required property int index
                    objectName: "reportInfoCard" + index
                    width: cards.width
                    visible: index < 3 || (dialog.report.details || "") !== ""
                    Material.elevation: 1
                    padding: 12
                    Column {
                        width: parent.width
                        spacing: 6
                        Label { text: modelData.title; font.bold: true; font.pixelSize: 14 }
                        Repeater {
                            model: modelData.rows
                            delegate: Row {
                                required property var modelData
                                width: parent.width
                                Label { width: 100; text: modelData[0] + ":"; font.bold: true; font.pixelSize: 12 }
                                Label {
                                    width: parent.width - 100
                                    wrapMode: Text.WrapAnywhere
                                    text: modelData[1] !== undefined ? String(modelData[1]) : ""
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Column {
        padding: 12
        spacing: 8
        Row {
            spacing: 8
            Button {
                objectName: "reportViewContent"
                text: "View Content"
                Material.background: "#1e88e5"
                Material.foreground: "white"
                onClicked: { const report = dialog.report; const actions = dialog.actions; dialog.close(); actions.viewContent(report) }
            }
            Button {
                objectName: "reportDialogViewUser"
                text: "View User"
                Material.background: "#43a047"
                Material.foreground: "white"
                onClicked: { const report = dialog.report; const actions = dialog.actions; dialog.close(); actions.viewUser(report, true) }
            }
        }
        Row {
            spacing: 8
            Button {
                objectName: "reportResolve"
                text: "✓ Resolve"
                Material.foreground: "#43a047"
                flat: true
                onClicked: { dialog.board.setStatus(dialog.report.id, "resolved"); dialog.close() }
            }
            Button {
                objectName: "reportDismiss"
                text: "✕ Dismiss"
                Material.foreground: "#fb8c00"
                flat: true
                onClicked: { dialog.board.setStatus(dialog.report.id, "dismissed"); dialog.close() }
            }
            Button {
                objectName: "reportDialogDelete"
                text: "Delete"
                Material.foreground: "#e53935"
                flat: true
                onClicked: { const report = dialog.report; const actions = dialog.actions; dialog.close(); actions.confirmDelete(report, true) }
            }
        }
    }
}
