// The end of a coach run: every step with its outcome (skipped, unanswered, answered), the
// number of photos, and saving the run as a protocol note with a pruning event, or leaving it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Pruning

Page {
    id: summary
    objectName: "pruningSummary"

    property QtObject coach: null
    signal closeRequested()
    readonly property var theme: AppRoot.theme
    readonly property var rows: coach && coach.revision >= 0 ? coach.stepRows() : []

    header: ToolBar {
        Material.background: AppRoot.theme ? AppRoot.theme.strongAccent : Material.primary
        Material.foreground: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
        RowLayout {
            anchors.fill: parent
            // The summary is left without asking: the run is over.
            BackArrow { objectName: "pruningSummaryBack" }
            Label {
                objectName: "pruningSummaryTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: qsTr("tPRUNE_SUMMARY_TITLE")
                font.pixelSize: 18
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(list.width - 32, 640)
            x: (list.width - width) / 2
            y: 24
            spacing: 12

            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "celebration"
                font.family: "Material Icons"
                font.pixelSize: 64
                color: summary.Material.primary
            }
            Label {
                objectName: "pruningSummaryHeadline"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("tPRUNE_SUMMARY_HEADLINE")
                font.pixelSize: 20
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            Rectangle {
                objectName: "pruningSummaryPhotos"
                visible: summary.coach && summary.coach.photoCount > 0
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: photoRow.implicitWidth + 24
                implicitHeight: 32
                radius: 16
                color: summary.theme ? summary.theme.surfaceContainerHighest : "#E1E3DC"
                Row {
                    id: photoRow
                    anchors.centerIn: parent
                    spacing: 6
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "photo_camera"
                        font.family: "Material Icons"
                        font.pixelSize: 18
                    }
                    Label {
                        objectName: "pruningSummaryPhotosText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: summary.coach ? I18n.format(qsTr("tPRUNE_SUMMARY_PHOTOS"), {}, [summary.coach.photoCount]) : ""
                    }
                }
            }
            // The rows stand in a Column: a layout of this Qt may still read a row a new
            // model has just destroyed when its size changes before its next polish.
            Column {
                id: summaryRows
                Layout.fillWidth: true
                spacing: 12
                visible: summaryRepeater.count > 0
                Repeater {
                    id: summaryRepeater
                    model: summary.rows
                    // Placed by hand: a wrapping label in a row layout kept the height of two lines.
                    Item {
                        objectName: "pruningSummaryRow_" + modelData.id
                        readonly property string outcome: modelData.outcome
                        width: summaryRows.width
                        implicitHeight: Math.max(rowIcon.implicitHeight, rowTitle.implicitHeight)
                        Label {
                            id: rowIcon
                            objectName: "pruningSummaryRowIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.outcome === "skipped" ? "skip_next"
                                  : modelData.outcome === "answered" ? "check_circle" : "radio_button_unchecked"
                            font.family: "Material Icons"
                            font.pixelSize: 22
                            color: modelData.outcome === "answered" ? summary.Material.primary
                                   : (summary.theme ? summary.theme.outline : "#72796F")
                        }
                        Label {
                            id: rowTitle
                            x: 34
                            width: parent.width - x
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr(modelData.titleKey)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            PruningIconButton {
                objectName: "pruningSummaryDone"
                visible: summary.coach && summary.coach.saved
                Layout.fillWidth: true
                Layout.topMargin: 12
                iconName: "check"
                text: qsTr("tPRUNE_SUMMARY_DONE")
                onClicked: summary.closeRequested()
            }
            PruningIconButton {
                objectName: "pruningSaveProtocol"
                visible: summary.coach && !summary.coach.saved
                Layout.fillWidth: true
                Layout.topMargin: 12
                iconName: "save"
                busy: summary.coach && summary.coach.saving
                enabled: summary.coach && !summary.coach.saving
                text: qsTr("tPRUNE_SAVE_PROTOCOL")
                onClicked: summary.coach.save()
            }
            Button {
                objectName: "pruningDiscard"
                visible: summary.coach && !summary.coach.saved
                Layout.alignment: Qt.AlignHCenter
                flat: true
                text: qsTr("tPRUNE_DISCARD")
                onClicked: summary.closeRequested()
            }
        }
    }
}
