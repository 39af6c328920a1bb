// What a report row and its details dialog open: the details, the reported user, the
// reported plant and the delete confirmations. It lives as long as the screen, so an
// answer that arrives after its row was rebuilt still shows.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Admin

Item {
    id: reportActions

    property ReportBoardModel board: null

    function showDetails(report) {
        Dialogs.open(detailsDialog, reportActions, {report: report})
    }
    // From the row a missing user is an error; from the dialog it shows nothing.
    function viewUser(report, fromDialog) {
        reader.report = report
        reader.viewUser(fromDialog)
    }
    function viewContent(report) {
        reader.report = report
        reader.viewContent()
    }
    function confirmDelete(report, fromDialog) {
        Dialogs.open(fromDialog ? dialogDeleteConfirmation : rowDeleteConfirmation, reportActions, {
            message: fromDialog ? "Delete " + report.contentType + "? This cannot be undone."
                                : "Are you sure you want to delete this " + report.contentId
                                  + "? This action cannot be undone."
        })
    }

    ReportRow {
        id: reader
        objectName: "reportActionsReader"
        loadsDetails: false
        onUserShown: (user) => Dialogs.open(userDialog, reportActions, {user: user})
        onNotice: (text, tone) => SnackBars.show(text, tone)
    }

    Component {
        id: detailsDialog
        ReportDetailsDialog { actions: reportActions; board: reportActions.board }
    }
    Component {
        id: userDialog
        ReportUserDetailsDialog {}
    }
    Component {
        id: rowDeleteConfirmation
        ConfirmDeleteDialog {
            objectName: "reportRowDeleteDialog"
            title: "Delete Content"
            onAnswered: (yes) => { if (yes) SnackBars.show("Content deletion not yet implemented", "plain", 4000) }
        }
    }
    Component {
        id: dialogDeleteConfirmation
        ConfirmDeleteDialog {
            objectName: "reportDialogDeleteDialog"
            title: "Delete Content"
            onAnswered: (yes) => { if (yes) SnackBars.show("Deletion not implemented yet", "plain", 4000) }
        }
    }
}
