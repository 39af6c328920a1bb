// The AI pruning advice sheet: a question about one garden plant, typed or dictated, sent
// with the photo for Mossbits; then the advice, the proposed cuts drawn on the photo with
// their legend, copy, a task on a picked day, and a picture request for an answer without
// cuts. It opens at 0.7 of the window's height and drags up to 0.92.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Wallet
import Hortana.Pruning

Drawer {
    id: sheet
    objectName: "pruningAiSheet"

    property alias gardenPlantId: advice.gardenPlantId
    property alias photoPath: advice.photoPath
    property alias coachRun: advice.coachRun
    property alias initialResult: advice.initialResult
    property alias initialAspect: advice.initialAspect
    readonly property alias advice: advice

    readonly property real hostHeight: parent ? parent.height : 800
    property real heightFactor: 0.7

    edge: Qt.BottomEdge
    width: parent ? parent.width : 420
    height: hostHeight * heightFactor
    modal: true
    interactive: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    bottomPadding: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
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

    PruningAiSheetModel {
        id: advice
        onNotEnoughMossbits: (balance, price) => {
            const dialog = Dialogs.open(notEnoughDialog, sheet.contentItem, {balance: balance, price: price})
            if (dialog)
                dialog.answered.connect(goEarn => advice.notEnoughAnswered(goEarn))
        }
        onTaskDateWanted: (initial, first, last) => {
            const picker = Dialogs.open(datePicker, sheet.contentItem,
                                        {selectedDate: initial, from: first, to: last,
                                         helpText: qsTr("tPRUNE_AI_TASK_PICK_DATE")})
            if (picker)
                picker.picked.connect(day => advice.saveTaskOn(day))
        }
        onCloseRequested: sheet.close()
    }
    // Once it starts to close the sheet is no longer shown: a payment under way comes back.
    onAboutToHide: advice.close()
    onClosed: advice.close()

    Component {
        id: notEnoughDialog
        NotEnoughMossbitsDialog {}
    }
    Component {
        id: datePicker
        DatePickerDialog {}
    }

    contentItem: ColumnLayout {
        spacing: 0

        // The handle: dragging it up opens the sheet to 0.92, down back to 0.7.
        Item {
            objectName: "pruneAiHandle"
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: Qt.rgba(sheet.Material.foreground.r, sheet.Material.foreground.g,
                               sheet.Material.foreground.b, 0.3)
            }
            DragHandler {
                id: handleDrag
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startFactor: 0.7
                onActiveChanged: if (active) startFactor = sheet.heightFactor
                onTranslationChanged: {
                    const factor = startFactor - translation.y / Math.max(1, sheet.hostHeight)
                    sheet.heightFactor = Math.max(0.7, Math.min(0.92, factor))
                }
            }
        }

        ListView {
            id: list
            objectName: "pruneAiList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: ObjectModel {
                ColumnLayout {
                    width: list.width
                    spacing: 14

                    RowLayout {
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        spacing: 8
                        Label {
                            text: "auto_awesome"
                            font.family: "Material Icons"
                            font.pixelSize: 24
                            color: sheet.Material.primary
                        }
                        Label {
                            objectName: "pruneAiTitle"
                            Layout.fillWidth: true
                            text: qsTr("tPRUNE_AI_TITLE")
                            font.pixelSize: 18
                            font.weight: 700
                            wrapMode: Text.Wrap
                        }
                    }

                    // ---- the question ----
                    ColumnLayout {
                        objectName: "pruneAiQuestionView"
                        visible: !advice.hasResult
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        spacing: 12

                        Label {
                            objectName: "pruneAiIntro"
                            Layout.fillWidth: true
                            text: qsTr("tPRUNE_AI_INTRO")
                            wrapMode: Text.Wrap
                        }
                        Label {
                            objectName: "pruneAiQuestionLabel"
                            Layout.fillWidth: true
                            Layout.bottomMargin: -10
                            text: qsTr("tPRUNE_AI_QUESTION_LABEL")
                            font.pixelSize: 12
                            color: sheet.Material.primary
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            ScrollView {
                                Layout.fillWidth: true
                                // Up to three lines high, then it scrolls.
                                Layout.maximumHeight: questionField.font.pixelSize * 4.2 + 32
                                TextArea {
                                    id: questionField
                                    objectName: "pruneAiQuestion"
                                    placeholderText: qsTr("tPRUNE_AI_QUESTION_LABEL")
                                    text: advice.question
                                    wrapMode: TextEdit.Wrap
                                    onTextChanged: if (text !== advice.question) advice.question = text
                                }
                            }
                            ToolButton {
                                objectName: "pruneAiMic"
                                text: advice.listening ? "mic" : "mic_none"
                                font.family: "Material Icons"
                                font.capitalization: Font.MixedCase
                                font.pixelSize: 24
                                Material.foreground: advice.listening ? Material.color(Material.Red)
                                                                      : sheet.Material.foreground
                                ToolTip.visible: hovered
                                ToolTip.text: qsTr("tPRUNE_AI_MIC_TOOLTIP")
                                onClicked: advice.toggleMic()
                            }
                        }
                        Label {
                            objectName: "pruneAiListening"
                            visible: advice.listening
                            Layout.fillWidth: true
                            text: qsTr("tPRUNE_AI_LISTENING")
                            color: Material.color(Material.Red)
                            wrapMode: Text.Wrap
                        }
                        Label {
                            objectName: "pruneAiError"
                            visible: advice.error !== ""
                            Layout.fillWidth: true
                            text: advice.error
                            color: Material.color(Material.Red)
                            wrapMode: Text.Wrap
                        }
                        Button {
                            objectName: "pruneAiSend"
                            Layout.fillWidth: true
                            highlighted: true
                            enabled: !advice.loading
                            contentItem: RowLayout {
                                spacing: 8
                                Item { Layout.fillWidth: true }
                                BusyIndicator {
                                    visible: advice.loading
                                    running: visible
                                    Layout.preferredWidth: 20
                                    Layout.preferredHeight: 20
                                }
                                Label {
                                    visible: !advice.loading
                                    text: "send"
                                    font.family: "Material Icons"
                                    font.pixelSize: 20
                                    color: "white"
                                }
                                Label {
                                    objectName: "pruneAiSendText"
                                    text: advice.loading ? qsTr("tPRUNE_AI_LOADING")
                                                         : qsTr("tPRUNE_AI_SEND").arg(advice.textPrice)
                                    color: "white"
                                    font.weight: Font.Medium
                                }
                                Item { Layout.fillWidth: true }
                            }
                            onClicked: advice.request(false)
                        }
                        Label {
                            objectName: "pruneAiCostHint"
                            Layout.fillWidth: true
                            text: qsTr("tPRUNE_AI_COST_HINT").arg(advice.textPrice)
                            font.pixelSize: 12
                            opacity: 0.7
                            wrapMode: Text.Wrap
                        }
                    }

                    // ---- the result ----
                    ColumnLayout {
                        objectName: "pruneAiResultView"
                        visible: advice.hasResult
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        spacing: 10

                        Loader {
                            id: photoLoader
                            active: advice.hasResult && advice.cuts.length > 0 && advice.hasAspect
                            Layout.fillWidth: true
                            Layout.preferredHeight: active ? width / advice.aspect : 0
                            sourceComponent: Item {
                                id: annotated
                                objectName: "pruneAiPhoto"
                                // The rounded photo with its cuts, rendered into the annotated PNG.
                                Item {
                                    id: frame
                                    anchors.fill: parent
                                    layer.enabled: true
                                    layer.effect: OpacityMask {
                                        maskSource: Rectangle {
                                            width: frame.width
                                            height: frame.height
                                            radius: 12
                                        }
                                    }
                                    Image {
                                        objectName: "pruneAiPhotoImage"
                                        anchors.fill: parent
                                        source: advice.photoUrl
                                        fillMode: Image.Stretch
                                        asynchronous: false
                                        cache: true
                                    }
                                    CutsPainter {
                                        objectName: "pruneAiCutsPainter"
                                        anchors.fill: parent
                                        cuts: advice.cuts
                                    }
                                }
                                Component.onCompleted: advice.photoItem = annotated
                                onWidthChanged: advice.photoItem = annotated
                                onHeightChanged: advice.photoItem = annotated
                            }
                        }
                        Label {
                            objectName: "pruneAiCutsHint"
                            visible: photoLoader.active
                            Layout.fillWidth: true
                            text: qsTr("tPRUNE_AI_CUTS_HINT")
                            font.pixelSize: 12
                            opacity: 0.7
                            wrapMode: Text.Wrap
                        }
                        // The rows stand in a Column: a layout of this Qt may still read a row a new
                        // model has just destroyed when its size changes before its next polish.
                        Column {
                            id: cutRows
                            Layout.fillWidth: true
                            spacing: 10
                            visible: cutRepeater.count > 0
                            Repeater {
                                id: cutRepeater
                                model: photoLoader.active ? advice.cuts : []
                                RowLayout {
                                    required property var modelData
                                    required property int index
                                    objectName: "pruneAiLegendRow"
                                    width: cutRows.width
                                    spacing: 10
                                    CutBadge {
                                        number: index + 1
                                        size: 24
                                        Layout.alignment: Qt.AlignTop
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Label {
                                            objectName: "pruneAiLegendTitle"
                                            visible: modelData.title !== ""
                                            Layout.fillWidth: true
                                            text: modelData.title
                                            font.weight: 700
                                            wrapMode: Text.Wrap
                                        }
                                        Label {
                                            objectName: "pruneAiLegendReason"
                                            visible: modelData.reason !== ""
                                            Layout.fillWidth: true
                                            text: modelData.reason
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                }
                            }
                        }
                        TextEdit {
                            id: adviceText
                            objectName: "pruneAiAdvice"
                            Layout.fillWidth: true
                            readOnly: true
                            selectByMouse: true
                            textFormat: TextEdit.MarkdownText
                            wrapMode: TextEdit.Wrap
                            color: sheet.Material.foreground
                            selectionColor: sheet.Material.primary
                            font.pixelSize: 15
                            text: advice.adviceMarkdown
                            onLinkActivated: link => advice.openLink(link)
                            HoverHandler {
                                cursorShape: adviceText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            IconFlatButton {
                                objectName: "pruneAiCopy"
                                iconName: "content_copy"
                                label: qsTr("tPRUNE_AI_COPY")
                                onClicked: advice.copyAdvice()
                            }
                            IconFlatButton {
                                objectName: "pruneAiSaveTask"
                                iconName: "event"
                                label: qsTr("tPRUNE_AI_SAVE_TASK")
                                onClicked: advice.saveAsTask()
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Label {
                                text: "bookmark"
                                font.family: "Material Icons"
                                font.pixelSize: 16
                                opacity: 0.7
                            }
                            Label {
                                objectName: "pruneAiNoteSavedHint"
                                Layout.fillWidth: true
                                text: qsTr("tPRUNE_AI_NOTE_SAVED_HINT")
                                font.pixelSize: 12
                                opacity: 0.7
                                wrapMode: Text.Wrap
                            }
                        }
                        Button {
                            objectName: "pruneAiImageButton"
                            visible: advice.cuts.length === 0
                            Layout.fillWidth: true
                            enabled: !advice.imageLoading
                            Material.background: Material.color(Material.Green, Material.Shade100)
                            Material.foreground: Material.color(Material.Green, Material.Shade900)
                            contentItem: RowLayout {
                                spacing: 8
                                Item { Layout.fillWidth: true }
                                BusyIndicator {
                                    visible: advice.imageLoading
                                    running: visible
                                    Layout.preferredWidth: 20
                                    Layout.preferredHeight: 20
                                }
                                Label {
                                    visible: !advice.imageLoading
                                    text: "draw"
                                    font.family: "Material Icons"
                                    font.pixelSize: 20
                                    color: Material.color(Material.Green, Material.Shade900)
                                }
                                Label {
                                    objectName: "pruneAiImageText"
                                    text: advice.imageLoading ? qsTr("tPRUNE_AI_IMAGE_LOADING")
                                                              : qsTr("tPRUNE_AI_IMAGE_BTN").arg(advice.imagePrice)
                                    color: Material.color(Material.Green, Material.Shade900)
                                    font.weight: Font.Medium
                                }
                                Item { Layout.fillWidth: true }
                            }
                            onClicked: advice.request(true)
                        }
                        Label {
                            objectName: "pruneAiImageCostHint"
                            visible: advice.cuts.length === 0
                            Layout.fillWidth: true
                            text: qsTr("tPRUNE_AI_IMAGE_COST_HINT").arg(advice.imagePrice)
                            font.pixelSize: 12
                            opacity: 0.7
                            wrapMode: Text.Wrap
                        }
                        Button {
                            objectName: "pruneAiDone"
                            Layout.fillWidth: true
                            highlighted: true
                            text: qsTr("tPRUNE_SUMMARY_DONE")
                            onClicked: sheet.close()
                        }
                    }
                    Item { Layout.preferredHeight: 16 }
                }
            }
        }
    }

    component IconFlatButton: Button {
        id: flatButton
        property string iconName
        property string label
        flat: true
        contentItem: RowLayout {
            spacing: 6
            Label {
                text: flatButton.iconName
                font.family: "Material Icons"
                font.pixelSize: 18
                color: flatButton.Material.primary
            }
            Label {
                text: flatButton.label
                font.capitalization: Font.MixedCase
                color: flatButton.Material.primary
            }
        }
    }
}
