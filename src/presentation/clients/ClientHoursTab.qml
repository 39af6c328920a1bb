// A client's booked hours: the totals with the CSV export above the entries, newest day
// first; entries are added through a dialog and deleted after asking.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Clients

Item {
    id: tab
    objectName: "clientHoursTab"

    property string clientId
    property string clientName
    readonly property alias model: hours

    ClientHoursModel {
        id: hours
        clientId: tab.clientId
        clientName: tab.clientName
        onNotice: key => SnackBars.show(qsTr(key), "plain")
    }
    Component.onCompleted: Qt.callLater(hours.load)

    BusyIndicator {
        objectName: "clientHoursLoading"
        anchors.centerIn: parent
        running: hours.loading
        visible: running
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        visible: !hours.loading
        spacing: 12

        Rectangle {
            objectName: "clientHoursSummary"
            Layout.fillWidth: true
            implicitHeight: summaryRow.implicitHeight + 24
            radius: 12
            // The theme's primary colour as a container: a light tint of it.
            color: Qt.rgba(tab.Material.primary.r, tab.Material.primary.g, tab.Material.primary.b, 0.16)
            RowLayout {
                id: summaryRow
                anchors.fill: parent
                anchors.margins: 12
                Item { Layout.fillWidth: true }
                Total { objectName: "clientHoursTotalHours"; value: hours.totalHours; label: qsTr("tTOTAL_HOURS") }
                Item { Layout.fillWidth: true }
                Total { objectName: "clientHoursTotalAmount"; value: hours.totalAmount; label: qsTr("tTOTAL_AMOUNT") }
                Item { Layout.fillWidth: true }
                ToolButton {
                    objectName: "clientHoursExport"
                    text: "download"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 24
                    ToolTip.text: qsTr("tEXPORT_CSV")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    onClicked: hours.exportCsv(I18n.format(qsTr("tCSV_EXPORT_SUBJECT"), {name: tab.clientName}))
                }
                Item { Layout.fillWidth: true }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Label {
                objectName: "clientHoursEmpty"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                visible: hours.entries.length === 0
                text: qsTr("tNO_TIME_ENTRIES_YET")
            }
            ListView {
                id: list
                objectName: "clientHoursList"
                anchors.fill: parent
                visible: count > 0
                spacing: 8
                clip: true
                bottomMargin: 80
                model: hours.entries
                delegate: RecordCard {
                    required property var modelData
                    objectName: "clientHoursEntry"
                    width: list.width
                    title: modelData.title
                    subtitle: modelData.description
                    leading: RecordDay { dayAndMonth: modelData.dayAndMonth; year: modelData.year }
                    onDeleteRequested: Dialogs.open(confirmDelete, tab, {entryId: modelData.id, message: modelData.deleteText})
                }
            }
        }
    }

    RoundButton {
        objectName: "clientHoursAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        highlighted: true
        radius: 16
        padding: 16
        font.capitalization: Font.MixedCase
        text: "+  " + qsTr("tADD_TIME_ENTRY")
        onClicked: Dialogs.open(addDialog, tab, {})
    }

    component Total: ColumnLayout {
        property string value
        property string label
        spacing: 2
        Label {
            objectName: parent.objectName + "Value"
            Layout.alignment: Qt.AlignHCenter
            text: parent.value
            font.pixelSize: 22
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: parent.label
            font.pixelSize: 11
        }
    }

    Component {
        id: addDialog
        RecordDialog {
            objectName: "clientHoursDialog"
            title: qsTr("tADD_TIME_ENTRY")
            onAnswered: yes => {
                if (yes)
                    hours.add(dateRow.chosen, hoursField.text, rateField.text, descriptionField.text)
            }
            RecordDateRow {
                id: dateRow
                width: parent.width
                dayText: hours.dayText(chosen)
                first: new Date(Date.now() - 1825 * 86400000)
                last: new Date(Date.now() + 365 * 86400000)
            }
            TextField {
                id: hoursField
                objectName: "clientHoursHoursField"
                width: parent.width
                placeholderText: qsTr("tHOURS")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            TextField {
                id: rateField
                objectName: "clientHoursRateField"
                width: parent.width
                placeholderText: qsTr("tHOURLY_RATE_EUR")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            TextArea {
                id: descriptionField
                objectName: "clientHoursDescriptionField"
                width: parent.width
                placeholderText: qsTr("tDESCRIPTION")
                wrapMode: TextArea.Wrap
                height: Math.min(contentHeight, 3 * 22) + topPadding + bottomPadding
            }
        }
    }
    Component {
        id: confirmDelete
        ConfirmDeleteDialog {
            property string entryId
            objectName: "clientHoursConfirmDelete"
            title: qsTr("tDELETE_TIME_ENTRY")
            onAnswered: yes => { if (yes) hours.remove(entryId) }
        }
    }
}
