// One step of a coach run: on a tree's intro the season banner; the large before or after photo
// frame, else the step's drawing; its title and text, its details, on the intro the AI advice,
// then a tile for each check. It keeps nothing: it reads the run and reports every change.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Pruning

Flickable {
    id: view
    objectName: "pruningStepView_" + stepIndex

    property QtObject coach: null
    property int stepIndex: 0
    // Room kept free below the list's end for the bottom bar.
    property real bottomSpace: 80
    // A step's definition is fixed for the run: its tiles are made once, not at every answer.
    readonly property var step: coach && coach.started ? coach.step(stepIndex) : ({})
    readonly property var frameCheck: step.frameCheck || null
    readonly property string framePhoto: frameCheck && coach && coach.revision >= 0
                                         ? coach.photo(step.id, frameCheck.id) : ""
    readonly property bool treeRun: coach && (coach.kind === "fullTree" || coach.kind === "simpleTree")
    readonly property bool landscape: Window.window ? Window.window.width > Window.window.height : width > height

    contentWidth: width
    contentHeight: column.implicitHeight + 32 + bottomSpace
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    PruningPhotoPicker {
        id: picker
        onCaptured: path => view.photoCaptured(path)
    }
    property string captureFor: ""
    function capture(checkId) {
        captureFor = checkId
        picker.capture()
    }
    function photoCaptured(path) {
        if (captureFor !== "")
            coach.setPhoto(captureFor, path)
    }
    function showDetails() {
        Dialogs.open(detailsSheet, view, {titleKey: step.titleKey, detailKey: step.detailKey,
                                          guideLinks: !!step.guideLinks})
    }
    function openAi(photoPath, initialResult, initialAspect) {
        PruningAi.showPruningAiSheet(view, coach.gardenPlantId, coach.coachRun, photoPath, initialResult,
                                     initialAspect)
    }

    Component {
        id: detailsSheet
        PruningDetailsSheet {}
    }

    ColumnLayout {
        id: column
        x: (view.width - width) / 2
        y: 16
        width: Math.min(view.width - 32, 760)
        spacing: 12

        PruningSeasonBanner {
            objectName: "pruningSeasonBanner"
            visible: !!view.step.intro && view.treeRun
            Layout.fillWidth: true
            summer: view.coach && view.coach.cutType === "summer"
            text: view.coach ? view.coach.seasonText : ""
        }

        PruningIllustration {
            objectName: "pruningIllustration"
            visible: !view.frameCheck
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: view.frameWidth(column.width, view.height, view.landscape)
            Layout.preferredHeight: Layout.preferredWidth * 9 / 16
            source: view.step.illustration || ""
        }

        PruningPhotoCapture {
            objectName: "pruningPhotoFrame"
            visible: !!view.frameCheck
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: view.frameWidth(column.width, view.height, view.landscape)
            Layout.preferredHeight: Layout.preferredWidth * 9 / 16
            photoPath: view.framePhoto
            captionKey: view.step.intro ? "tPRUNE_PHOTO_CAPTURE_BEFORE" : "tPRUNE_PHOTO_CAPTURE_AFTER"
            backgroundSvg: view.step.finale ? (view.step.illustration || "") : ""
            busy: picker.picking
            onCaptureWanted: view.capture(view.frameCheck.id)
            onRemoveWanted: view.coach.removePhoto(view.frameCheck.id)
        }

        Label {
            objectName: "pruningStepTitle"
            Layout.fillWidth: true
            text: view.step.titleKey ? qsTr(view.step.titleKey) : ""
            font.pixelSize: 22
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "pruningStepIntro"
            Layout.fillWidth: true
            text: view.step.introKey ? qsTr(view.step.introKey) : ""
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "pruningMoreDetails"
            visible: !!view.step.detailKey
            flat: true
            contentItem: Row {
                spacing: 6
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "menu_book"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: view.Material.accent
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("tPRUNE_MORE_DETAILS")
                    color: view.Material.accent
                    font.weight: Font.Medium
                }
            }
            onClicked: view.showDetails()
        }

        // The AI advice: only on the intro of a run for a known plant.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            visible: !!view.step.intro && view.coach && view.coach.hasGardenPlant
            PruningIconButton {
                objectName: "pruningAiViewSaved"
                visible: view.coach && view.coach.hasAiResult
                Layout.fillWidth: true
                iconName: "history"
                text: qsTr("tPRUNE_AI_VIEW_SAVED")
                onClicked: view.openAi(view.coach.aiPhotoPath !== "" ? view.coach.aiPhotoPath : view.framePhoto,
                                       view.coach.aiResult, view.coach.aiAspect)
            }
            PruningIconButton {
                objectName: "pruningAiCta"
                visible: view.framePhoto !== ""
                Layout.fillWidth: true
                iconName: "auto_awesome"
                text: qsTr("tPRUNE_AI_CTA")
                onClicked: view.openAi(view.framePhoto, undefined, undefined)
            }
            Label {
                objectName: "pruningAiOrContinue"
                visible: view.framePhoto !== ""
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("tPRUNE_AI_OR_CONTINUE")
                font.pixelSize: 12
                opacity: 0.7
                wrapMode: Text.Wrap
            }
        }

        // The rows stand in a Column: a layout of this Qt may still read a row a new
        // model has just destroyed when its size changes before its next polish.
        Column {
            id: checkRows
            Layout.fillWidth: true
            spacing: 12
            visible: checkRepeater.count > 0
            Repeater {
                id: checkRepeater
                model: view.step.checks || []
                delegate: Loader {
                    width: checkRows.width
                    readonly property var check: modelData
                    sourceComponent: check.kind === "photo" ? photoTile : checkTile
                    Component {
                        id: photoTile
                        PruningPhotoTile {
                            objectName: "pruningPhotoTile_" + check.id
                            check: modelData
                            photoPath: view.coach && view.coach.revision >= 0 ? view.coach.photo(view.step.id, check.id) : ""
                            busy: picker.picking
                            onCaptureWanted: view.capture(check.id)
                            onRemoveWanted: view.coach.removePhoto(check.id)
                        }
                    }
                    Component {
                        id: checkTile
                        PruningCheckTile {
                            objectName: "pruningCheckTile_" + check.id
                            check: modelData
                            answer: view.coach && view.coach.revision >= 0 ? view.coach.answer(view.step.id, check.id) : null
                            onYesNoChosen: value => view.coach.setYesNo(check.id, value)
                            onStatusChosen: status => view.coach.setStatus(check.id, status)
                            onTagToggled: tag => view.coach.toggleTag(check.id, tag)
                        }
                    }
                }
            }
        }
    }

    // The frames are 16:9 and, when the window is wider than high, at most half its height.
    function frameWidth(available, height, landscape) {
        const window = view.Window.window
        return landscape ? Math.min(available, window ? window.height / 2 * 16 / 9 : available) : available
    }
}
