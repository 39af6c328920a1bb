// A garden's work log: one card per dated entry, newest day first; entries are added
// through a dialog and deleted after asking.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Clients

Page {
    id: page
    objectName: "gardenLogPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property int gardenId: routeArgs.gardenId || 0
    readonly property string gardenName: routeArgs.gardenName || ""
    readonly property alias model: log

    GardenLogModel {
        id: log
        gardenId: page.gardenId
        onNotice: key => SnackBars.show(qsTr(key), "plain")
    }
    // Once the arguments are set (a scene sets them after creation).
    Component.onCompleted: Qt.callLater(log.load)

    header: ToolBar {
        objectName: "gardenLogAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "gardenLogTitle"
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 8 : 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: page.gardenName + " · " + qsTr("tLOG")
            font.pixelSize: 20
            elide: Text.ElideRight
        }
    }

    BusyIndicator {
        objectName: "gardenLogLoading"
        anchors.centerIn: parent
        running: log.loading
        visible: running
    }
    Label {
        objectName: "gardenLogEmpty"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        visible: !log.loading && log.entries.length === 0
        text: qsTr("tNO_LOG_ENTRIES_YET")
    }
    ListView {
        id: list
        objectName: "gardenLogList"
        anchors.fill: parent
        anchors.margins: 12
        visible: !log.loading && count > 0
        spacing: 8
        clip: true
        bottomMargin: 80
        model: log.entries
        delegate: RecordCard {
            required property var modelData
            objectName: "gardenLogEntry"
            width: list.width
            title: modelData.title
            subtitle: modelData.description
            leading: RecordDay { dayAndMonth: modelData.dayAndMonth; year: modelData.year }
            onDeleteRequested: Dialogs.open(confirmDelete, page, {entryId: modelData.id, message: modelData.title})
        }
    }

    RoundButton {
        objectName: "gardenLogAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        highlighted: true
        radius: 16
        font.capitalization: Font.MixedCase
        text: "+  " + qsTr("tNEW_LOG_ENTRY")
        padding: 16
        onClicked: Dialogs.open(addDialog, page, {})
    }

    Component {
        id: addDialog
        RecordDialog {
            id: dialog
            objectName: "gardenLogDialog"
            title: qsTr("tNEW_LOG_ENTRY")
            onAnswered: yes => { if (yes) log.add(dateRow.chosen, titleField.text, descriptionField.text) }
            RecordDateRow {
                id: dateRow
                width: parent.width
                dayText: log.dayText(chosen)
                first: new Date(Date.now() - 3650 * 86400000)
                last: new Date(Date.now() + 365 * 86400000)
            }
            TextField {
                id: titleField
                objectName: "gardenLogTitleField"
                width: parent.width
                placeholderText: qsTr("tTITLE")
            }
            TextArea {
                id: descriptionField
                objectName: "gardenLogDescriptionField"
                width: parent.width
                placeholderText: qsTr("tDESCRIPTION")
                wrapMode: TextArea.Wrap
                height: Math.max(3 * 22, Math.min(contentHeight, 5 * 22)) + topPadding + bottomPadding
            }
        }
    }
    Component {
        id: confirmDelete
        ConfirmDeleteDialog {
            property string entryId
            objectName: "gardenLogConfirmDelete"
            title: qsTr("tDELETE_LOG_ENTRY")
            onAnswered: yes => { if (yes) log.remove(entryId) }
        }
    }
}
