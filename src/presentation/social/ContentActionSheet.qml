// The bottom sheet of a comment's or review's actions: edit and delete for its
// author and for admins, report and block for everyone else; it runs the
// report and block flows itself and hands edit and delete to its owner.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

Drawer {
    id: sheet
    objectName: "contentActionSheet"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: column.implicitHeight + 16

    // "comment" or "review".
    property string contentType: "comment"
    property string contentId
    property string authorId
    property string nickname: "Unknown"
    property string signedInId: CommunityActions.userId
    property bool isAdmin: false
    property string deleteTitle: qsTr("tDELETE_COMMENT")
    property string deleteMessage: qsTr("tARE_YOU_SURE_DELETE")

    readonly property bool isAuthor: signedInId !== "" && signedInId === authorId
    readonly property bool canEdit: signedInId !== "" && (isAuthor || isAdmin)
    readonly property bool canReport: !isAuthor

    signal editRequested()
    signal deleteConfirmed()

    component Entry: ItemDelegate {
        property string glyph
        Layout.fillWidth: true
        contentItem: RowLayout {
            spacing: 16
            Label { font.family: "Material Icons"; font.pixelSize: 22; text: parent.parent.glyph }
            Label { Layout.fillWidth: true; text: parent.parent.text }
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0
        Entry {
            objectName: "actionEdit"
            visible: sheet.canEdit
            glyph: "edit"
            text: qsTr("tEDIT")
            onClicked: { sheet.close(); sheet.editRequested() }
        }
        Entry {
            objectName: "actionDelete"
            visible: sheet.canEdit
            glyph: "delete"
            text: qsTr("tDELETE")
            onClicked: {
                Dialogs.open(confirmDelete, sheet.parent)
            }
        }
        Entry {
            objectName: "actionReport"
            visible: sheet.canReport
            glyph: "flag"
            text: qsTr("tREPORT")
            onClicked: {
                sheet.close()
                Dialogs.open(reportDialog, sheet.parent)
            }
        }
        Entry {
            objectName: "actionBlock"
            visible: sheet.canReport
            glyph: "flag"
            text: qsTr("tBLOCK_USER")
            onClicked: {
                sheet.close()
                if (sheet.signedInId === "")
                    return
                const refusal = CommunityActions.blockRefusal(sheet.authorId)
                if (refusal !== "") {
                    SnackBars.show(refusal)
                    return
                }
                Dialogs.open(blockDialog, sheet.parent, {nickname: sheet.nickname})
            }
        }
    }

    Component {
        id: confirmDelete
        ConfirmDeleteDialog {
            title: sheet.deleteTitle
            message: sheet.deleteMessage
            onAnswered: function(yes) {
                if (yes)
                    sheet.deleteConfirmed()
                sheet.close()
            }
        }
    }
    Component {
        id: reportDialog
        ReportDialog {
            onAnswered: function(text) {
                CommunityActions.reportContent(sheet.contentType, sheet.contentId, sheet.authorId, text)
            }
        }
    }
    Component {
        id: blockDialog
        BlockUserDialog {
            onConfirmed: function(spam, alsoReport) {
                CommunityActions.blockUser(sheet.contentId, sheet.contentType, sheet.authorId, spam, alsoReport)
            }
        }
    }
}
