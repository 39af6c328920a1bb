// Adding plants by speaking them: a paid recording of at most 30 seconds, its transcript,
// and the plants the cloud heard in it as tiles to add together.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Wallet
import Hortana.Search
import Hortana.AddPlants

PlantBatchPageFrame {
    id: page
    objectName: "addPlantsByVoicePage"

    heading: qsTr("tADD_PLANTS_BY_VOICE")
    batch: voice
    previewShown: voice.stage === "results"

    headerActions: MossbitBalanceChip {}

    AddPlantsByVoicePageModel {
        id: voice
        garden: page.routeArgs.garden || ({})
        Component.onCompleted: start()
        onNotEnoughMossbits: Dialogs.open(notEnoughDialog, page, {})
    }

    Label {
        objectName: "voiceIntro"
        Layout.fillWidth: true
        text: qsTr("tVOICE_ADD_INTRO")
        wrapMode: Text.Wrap
    }

    // Idle and results: the microphone with the price.
    Button {
        objectName: "voiceStartRecording"
        visible: voice.stage === "idle" || voice.stage === "results"
        enabled: voice.ready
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
                    objectName: "voiceStartLabel"
                    text: voice.stage === "results" ? qsTr("tVOICE_RECORD_AGAIN") : qsTr("tVOICE_START_RECORDING")
                    font.bold: true
                    font.capitalization: Font.MixedCase
                    color: "white"
                }
                Label {
                    objectName: "voicePrice"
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

    // Recording: the tip, the level meter, the time left, send and cancel.
    Rectangle {
        objectName: "voiceRecordingBox"
        visible: voice.stage === "recording"
        Layout.fillWidth: true
        implicitHeight: recordingColumn.implicitHeight + 32
        radius: 12
        color: Qt.rgba(page.Material.primary.r, page.Material.primary.g, page.Material.primary.b, 0.08)
        border.color: Qt.rgba(page.Material.primary.r, page.Material.primary.g, page.Material.primary.b, 0.3)

        ColumnLayout {
            id: recordingColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Label {
                objectName: "voiceSpeakingTip"
                Layout.fillWidth: true
                text: qsTr("tVOICE_SPEAKING_TIP")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            VoiceLevelMeter {
                Layout.alignment: Qt.AlignHCenter
                bars: voice.bars
            }
            Label {
                objectName: "voiceCountdown"
                Layout.alignment: Qt.AlignHCenter
                text: voice.countdown
                font.pixelSize: 34
                font.weight: Font.Medium
            }
            IconTextButton {
                objectName: "voiceStopAndSend"
                Layout.alignment: Qt.AlignHCenter
                highlighted: true
                iconName: "send"
                label: qsTr("tVOICE_STOP_AND_SEND")
                onClicked: voice.stopAndSend()
            }
            Button {
                objectName: "voiceCancel"
                Layout.alignment: Qt.AlignHCenter
                flat: true
                text: qsTr("tCANCEL")
                onClicked: voice.cancelRecording()
            }
        }
    }

    // Processing.
    ColumnLayout {
        objectName: "voiceProcessing"
        visible: voice.stage === "processing"
        Layout.fillWidth: true
        spacing: 8
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("tVOICE_PROCESSING")
        }
    }

    Frame {
        objectName: "voiceTranscriptCard"
        visible: voice.transcript !== ""
        Layout.fillWidth: true
        padding: 14
        background: Rectangle {
            radius: 12
            color: page.Material.dialogColor
            border.color: Qt.rgba(page.Material.foreground.r, page.Material.foreground.g, page.Material.foreground.b, 0.12)
        }
        ColumnLayout {
            width: parent.width
            spacing: 6
            Label {
                text: qsTr("tVOICE_TRANSCRIPT")
                font.pixelSize: 12
                font.bold: true
                color: page.Material.accent
            }
            Label {
                objectName: "voiceTranscript"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.italic: true
                text: "„" + voice.transcript + "\""
            }
        }
    }

    trailer: [
        IconTextButton {
            objectName: "voiceReset"
            visible: voice.stage === "results" && voice.count === 0
            Layout.alignment: Qt.AlignHCenter
            flat: true
            iconName: "refresh"
            label: qsTr("tVOICE_RECORD_AGAIN")
            onClicked: voice.reset()
        },
        Label {
            objectName: "voiceExternalHint"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("tVOICE_EXTERNAL_HINT")
            font.pixelSize: 12
            font.underline: true
            color: page.Material.accent
            TapHandler { onTapped: voice.openAddPlantsPage() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    ]

    Component {
        id: notEnoughDialog
        Dialog {
            id: shortage
            objectName: "voiceNotEnoughDialog"
            modal: true
            anchors.centerIn: parent
            width: Math.min(440, parent ? parent.width - 32 : 440)
            title: qsTr("tNOT_ENOUGH_MOSSBITS")
            contentItem: Label {
                objectName: "voiceNotEnoughBody"
                text: qsTr("tVOICE_NOT_ENOUGH_BODY")
                wrapMode: Text.Wrap
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "voiceNotEnoughCancel"
                    flat: true
                    text: qsTr("tCANCEL")
                    onClicked: shortage.close()
                }
                IconTextButton {
                    objectName: "voiceGoToAchievements"
                    highlighted: true
                    iconName: "emoji_events"
                    label: qsTr("tVOICE_GO_TO_ACHIEVEMENTS")
                    onClicked: {
                        shortage.close()
                        voice.openAchievements()
                    }
                }
            }
        }
    }
}
