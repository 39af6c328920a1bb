// Dictating a note: a paid recording of at most a minute that the cloud writes out as
// Markdown; the sheet answers with the text and closes. Closed any other way (dragged
// down, a tap beside it, Escape) it answers nothing, also while it records or works.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Search
import Hortana.Notes

Drawer {
    id: sheet
    objectName: "noteVoiceSheet"

    readonly property alias voice: voice
    signal dictated(string markdown)

    edge: Qt.BottomEdge
    width: parent ? parent.width : 420
    height: Math.min(column.implicitHeight + 40, parent ? parent.height : 700)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        color: sheet.Material.background
        radius: 20
        // Only the top corners are round.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    NoteVoiceSheetModel {
        id: voice
        onNotEnoughMossbits: Dialogs.open(notEnoughDialog, sheet.contentItem, {})
        onFinished: markdown => {
            sheet.dictated(markdown)
            sheet.close()
        }
    }
    onClosed: voice.close()

    Component {
        id: notEnoughDialog
        Dialog {
            objectName: "noteVoiceNotEnoughDialog"
            modal: true
            anchors.centerIn: Overlay.overlay
            width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 360, 360)
            title: qsTr("tNOT_ENOUGH_MOSSBITS")
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            contentItem: Label {
                objectName: "noteVoiceNotEnoughBody"
                text: qsTr("tVOICE_NOT_ENOUGH_BODY")
                wrapMode: Text.Wrap
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "noteVoiceNotEnoughCancel"
                    text: qsTr("tCANCEL")
                    flat: true
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
            }
        }
    }

    ColumnLayout {
        id: column
        x: 20
        y: 12
        width: sheet.width - 40
        spacing: 14

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 40
            height: 4
            radius: 2
            color: Qt.rgba(sheet.Material.foreground.r, sheet.Material.foreground.g, sheet.Material.foreground.b, 0.3)
        }
        RowLayout {
            spacing: 8
            Label {
                text: "auto_awesome"
                font.family: "Material Icons"
                font.pixelSize: 22
                color: sheet.Material.primary
            }
            Label {
                objectName: "noteVoiceTitle"
                Layout.fillWidth: true
                text: qsTr("tNOTE_VOICE_TITLE")
                font.pixelSize: 16
                font.weight: 700
                wrapMode: Text.Wrap
            }
        }
        Label {
            objectName: "noteVoiceIntro"
            Layout.fillWidth: true
            text: qsTr("tNOTE_VOICE_INTRO")
            wrapMode: Text.Wrap
        }

        // Idle: the microphone with the price.
        Button {
            objectName: "noteVoiceStart"
            visible: voice.stage === "idle"
            highlighted: true
            Layout.alignment: Qt.AlignHCenter
            topPadding: 12
            bottomPadding: 12
            leftPadding: 20
            rightPadding: 20
            onClicked: voice.startRecording()
            contentItem: RowLayout {
                spacing: 10
                Label {
                    text: "mic"
                    font.family: "Material Icons"
                    font.pixelSize: 28
                    color: "white"
                }
                ColumnLayout {
                    spacing: 0
                    Label {
                        text: qsTr("tNOTE_VOICE_START")
                        font.bold: true
                        font.capitalization: Font.MixedCase
                        color: "white"
                    }
                    Label {
                        objectName: "noteVoicePrice"
                        text: voice.price + " ₥"
                        // The currency sign is missing from Roboto; DejaVu carries it.
                        font.family: "DejaVu Sans"
                        font.pixelSize: 12
                        color: "white"
                        opacity: 0.85
                    }
                }
            }
        }

        // Recording: the levels, the time left, send and cancel.
        ColumnLayout {
            visible: voice.stage === "recording"
            Layout.fillWidth: true
            spacing: 10
            VoiceLevelMeter {
                Layout.alignment: Qt.AlignHCenter
                bars: voice.bars
            }
            Label {
                objectName: "noteVoiceCountdown"
                Layout.alignment: Qt.AlignHCenter
                text: voice.countdown
                font.pixelSize: 28
                font.weight: Font.Medium
            }
            Button {
                objectName: "noteVoiceStopAndSend"
                Layout.fillWidth: true
                highlighted: true
                text: "✓  " + qsTr("tVOICE_STOP_AND_SEND")
                onClicked: voice.stopAndSend()
            }
            Button {
                objectName: "noteVoiceCancel"
                Layout.alignment: Qt.AlignHCenter
                flat: true
                text: qsTr("tCANCEL")
                onClicked: voice.cancelRecording()
            }
        }

        // Processing: a spinner and what happens.
        ColumnLayout {
            visible: voice.stage === "processing"
            Layout.fillWidth: true
            spacing: 8
            BusyIndicator {
                objectName: "noteVoiceSpinner"
                Layout.alignment: Qt.AlignHCenter
                running: parent.visible
            }
            Label {
                objectName: "noteVoiceProcessing"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("tNOTE_VOICE_PROCESSING")
            }
        }
        Item { implicitHeight: 8 }
    }
}
