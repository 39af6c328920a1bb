// The AI plant search: the user describes the plants they want, typed or spoken, for
// one of their gardens or a climate if they like, and pays the shown Mossbits for the
// search. Answers true when the answer became the page's filter, false when closed.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Search

Dialog {
    id: dialog
    objectName: "aiSearchDialog"

    // The page's AI search state, which its recommendations panel shows.
    property var aiSearch: null
    signal answered(bool applied)
    property bool answeredOnce: false

    function answer(applied) {
        if (answeredOnce)
            return
        answeredOnce = true
        dialogModel.close()
        dialog.answered(applied)
        dialog.close()
    }

    modal: true
    closePolicy: dialogModel.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    padding: 20
    topPadding: 16
    onClosed: answer(false)

    AiSearchDialogModel {
        id: dialogModel
        aiSearch: dialog.aiSearch
        onFinished: dialog.answer(true)
        onTranscribed: text => {
            query.text = text
            query.cursorPosition = text.length
            query.forceActiveFocus()
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                font.family: "Material Icons"
                font.pixelSize: 24
                text: "auto_awesome"
                color: dialog.Material.primaryColor
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("tAI_SEARCH_TITLE")
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "aiSearchClose"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                text: "close"
                enabled: !dialogModel.busy
                onClicked: dialog.answer(false)
            }
        }

        Label {
            objectName: "aiSearchHint"
            Layout.fillWidth: true
            text: qsTr("tAI_SEARCH_HINT")
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: dialog.Material.hintTextColor
        }

        // The input row and the scope, or the recording.
        ColumnLayout {
            Layout.fillWidth: true
            visible: dialogModel.stage !== "recording"
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ScrollView {
                    Layout.fillWidth: true
                    // Two to four lines.
                    Layout.preferredHeight: Math.min(Math.max(query.implicitHeight, 2 * query.lineHeight + 36),
                                                     4 * query.lineHeight + 36)
                    TextArea {
                        id: query
                        objectName: "aiSearchQuery"
                        readonly property real lineHeight: fontMetrics.height
                        placeholderText: qsTr("tAI_SEARCH_FIELD_LABEL")
                        wrapMode: TextEdit.Wrap
                        enabled: !dialogModel.busy
                        Keys.onReturnPressed: event => {
                            if (event.modifiers & Qt.ShiftModifier) {
                                event.accepted = false
                                return
                            }
                            if (!dialogModel.busy)
                                dialogModel.submit(query.text)
                        }
                        Keys.onEnterPressed: event => { if (!dialogModel.busy) dialogModel.submit(query.text) }
                        FontMetrics { id: fontMetrics; font: query.font }
                    }
                }
                Item {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    Layout.alignment: Qt.AlignTop
                    RoundButton {
                        objectName: "aiSearchMic"
                        anchors.fill: parent
                        visible: dialogModel.stage !== "transcribing"
                        enabled: !dialogModel.busy
                        font.family: "Material Icons"
                        font.pixelSize: 24
                        font.capitalization: Font.MixedCase
                        text: "mic"
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("tAI_SEARCH_TAP_MIC")
                        onClicked: dialogModel.startRecording()
                    }
                    BusyIndicator {
                        objectName: "aiSearchTranscribing"
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        running: dialogModel.stage === "transcribing"
                        visible: running
                    }
                }
            }

            // The scope: one garden or one climate, never both.
            Label {
                visible: gardenScope.visible
                text: qsTr("tAI_SCOPE_GARDEN")
                font.pixelSize: 12
                color: dialog.Material.hintTextColor
            }
            ComboBox {
                id: gardenScope
                objectName: "aiScopeGarden"
                Layout.fillWidth: true
                visible: dialogModel.gardens.length > 0
                enabled: !dialogModel.busy
                model: [qsTr("tAI_SCOPE_ANY")].concat(dialogModel.gardens.map(g => g.zone === null || g.zone === undefined
                        ? g.name : g.name + "  (" + qsTr("tHARDINESS_ZONE") + " " + g.zone + ")"))
                currentIndex: dialogModel.gardenIndex
                onActivated: index => dialogModel.chooseGarden(index)
                delegate: ItemDelegate {
                    width: gardenScope.width
                    text: modelData
                    contentItem: Label { text: modelData; elide: Text.ElideRight }
                }
                contentItem: Label {
                    leftPadding: 12
                    rightPadding: gardenScope.indicator.width
                    text: gardenScope.displayText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Label {
                text: qsTr("tAI_SCOPE_CLIMATE")
                font.pixelSize: 12
                color: dialog.Material.hintTextColor
            }
            ComboBox {
                id: climateScope
                objectName: "aiScopeClimate"
                Layout.fillWidth: true
                enabled: !dialogModel.busy
                model: [qsTr("tAI_SCOPE_ANY")].concat(dialogModel.climates.map(c => qsTr(c.labelKey)))
                currentIndex: dialogModel.climateIndex
                onActivated: index => dialogModel.chooseClimate(index)
            }
        }

        ColumnLayout {
            objectName: "aiSearchRecording"
            Layout.fillWidth: true
            Layout.minimumWidth: dialog.availableWidth
            visible: dialogModel.stage === "recording"
            spacing: 10

            // The newest 28 levels, entering at the right.
            Row {
                objectName: "aiSearchWaveform"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 44
                Repeater {
                    model: 28
                    Item {
                        required property int index
                        readonly property var levels: dialogModel.levels
                        readonly property real level: {
                            const at = levels.length - 28 + index
                            return at >= 0 ? levels[at] : 0
                        }
                        width: 6.5
                        height: 44
                        Rectangle {
                            objectName: "aiSearchBar"
                            x: 1.5
                            anchors.verticalCenter: parent.verticalCenter
                            width: 3.5
                            radius: 2
                            height: 38 * parent.level + 4
                            color: dialog.Material.primaryColor
                            opacity: 0.4 + 0.6 * parent.level
                            Behavior on height { NumberAnimation { duration: 90; easing.type: Easing.OutCubic } }
                            Behavior on opacity { NumberAnimation { duration: 90; easing.type: Easing.OutCubic } }
                        }
                    }
                }
            }
            Label {
                objectName: "aiSearchCountdown"
                Layout.alignment: Qt.AlignHCenter
                text: dialogModel.countdown
                font.pixelSize: 22
                font.weight: Font.Medium
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 12
                Button {
                    objectName: "aiSearchRecordingCancel"
                    flat: true
                    text: qsTr("tCANCEL")
                    onClicked: dialogModel.cancelRecording()
                }
                Button {
                    objectName: "aiSearchRecordingSend"
                    highlighted: true
                    font.capitalization: Font.MixedCase
                    text: "\u2713  " + qsTr("tVOICE_STOP_AND_SEND")
                    onClicked: dialogModel.stopAndTranscribe()
                }
            }
        }

        Label {
            objectName: "aiSearchError"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialogModel.errorKey !== "" ? qsTr(dialogModel.errorKey) : ""
            color: dialog.Material.color(Material.Red)
            font.pointSize: 12
            wrapMode: Text.Wrap
        }

        // The submit area.
        RowLayout {
            objectName: "aiSearchRunning"
            Layout.alignment: Qt.AlignHCenter
            visible: dialogModel.stage === "searching"
            spacing: 12
            BusyIndicator { running: parent.visible; Layout.preferredWidth: 32; Layout.preferredHeight: 32 }
            Label { text: qsTr("tAI_SEARCH_RUNNING") }
        }
        Button {
            id: submit
            objectName: "aiSearchSubmit"
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            visible: dialogModel.stage !== "searching"
            enabled: dialogModel.stage === "input"
            highlighted: true
            onClicked: dialogModel.submit(query.text)
            contentItem: RowLayout {
                spacing: 10
                Item { Layout.fillWidth: true }
                Label {
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    text: "search"
                    color: submit.Material.foreground
                }
                ColumnLayout {
                    spacing: 0
                    Label {
                        text: qsTr("tAI_SEARCH_SUBMIT")
                        font.weight: Font.Medium
                        color: submit.Material.foreground
                    }
                    Label {
                        objectName: "aiSearchPrice"
                        text: "-" + dialogModel.price + " ₥"
                        font.pointSize: 11
                        color: submit.Material.foreground
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }
    }
}
