// The garden planning guide: twelve steps shown one at a time with their text, picture,
// action and done box; the progress bar counts the steps done, and ticking a step plays a
// check mark before the next step opens.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Dashboard

Item {
    id: guide
    objectName: "gardenPlanningStepGuide"

    // Called with the current step's id when its action button is pressed.
    signal stepAction(string stepId)
    readonly property alias guideState: guideState
    property alias gardenId: guideState.gardenId
    readonly property var step: guideState.current

    implicitHeight: guideState.heightFor(width)
    width: parent ? parent.width : 400

    GardenPlanningGuideState { id: guideState }

    BusyIndicator {
        objectName: "guideLoading"
        anchors.centerIn: parent
        running: !guideState.loaded
        visible: running
    }

    Pane {
        id: card
        objectName: "guideCard"
        visible: guideState.loaded
        anchors.fill: parent
        padding: 16
        Material.elevation: 6
        background: Rectangle {
            radius: 24
            color: card.Material.backgroundColor
            border.color: "#E0E0E0"
        }

        Flickable {
            anchors.fill: parent
            clip: true
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                width: parent.width
                spacing: 8
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 36
                    Layout.rightMargin: 36
                    text: qsTr("guide_step_title")
                    font.pixelSize: 20
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 36
                    Layout.rightMargin: 36
                    text: qsTr("guide_step_subtitle")
                    color: "grey"
                    wrapMode: Text.WordWrap
                }
                Rectangle {
                    objectName: "guideProgress"
                    readonly property real value: guideState.progress
                    Layout.fillWidth: true
                    Layout.leftMargin: 36
                    Layout.rightMargin: 36
                    height: 8
                    radius: 4
                    color: "#E0E0E0"
                    Rectangle {
                        width: parent.width * guideState.progress
                        height: parent.height
                        radius: 4
                        color: "#1B5E20"
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 28
                    Layout.rightMargin: 36
                    CheckBox {
                        objectName: "guideStepDone"
                        checked: guide.step.done === true
                        onToggled: guideState.setCurrentDone(checked)
                    }
                    Label {
                        objectName: "guideStepTitle"
                        Layout.fillWidth: true
                        text: qsTr(guide.step.titleKey || "")
                        font.pixelSize: 17
                        font.bold: true
                        wrapMode: Text.WordWrap
                    }
                }
                Label {
                    objectName: "guideStepText"
                    Layout.fillWidth: true
                    Layout.leftMargin: 36
                    Layout.rightMargin: 36
                    text: qsTr(guide.step.descriptionKey || "")
                    wrapMode: Text.WordWrap
                }
                Item {
                    objectName: "guideStepImage"
                    visible: (guide.step.image || "") !== ""
                    Layout.fillWidth: true
                    Layout.leftMargin: 36
                    Layout.rightMargin: 36
                    Layout.preferredHeight: 150
                    Rectangle {
                        id: imageBox
                        anchors.fill: parent
                        radius: 16
                        color: "#F1F8E9"
                        clip: true
                        SafeAssetImage {
                            anchors.fill: parent
                            path: guide.step.image || ""
                            fallbackPath: "assets/logos/Hortana_logo-solo2.png"
                            fit: Image.PreserveAspectCrop
                        }
                    }
                }
                Button {
                    objectName: "guideStepAction"
                    visible: (guide.step.actionKey || "") !== ""
                    Layout.fillWidth: true
                    Layout.leftMargin: 36
                    Layout.rightMargin: 36
                    highlighted: true
                    text: qsTr(guide.step.actionKey || "")
                    onClicked: guide.stepAction(guide.step.id)
                }
            }
        }
    }

    StepButton {
        objectName: "guidePrevious"
        visible: guideState.loaded && guideState.currentIndex >= 1
        anchors.left: parent.left
        anchors.leftMargin: 4
        icon: "chevron_left"
        onTapped: guideState.previous()
    }
    StepButton {
        objectName: "guideNext"
        visible: guideState.loaded && guideState.currentIndex < guideState.stepCount - 1
        anchors.right: parent.right
        anchors.rightMargin: 4
        icon: "chevron_right"
        onTapped: guideState.next()
    }

    Rectangle {
        id: check
        objectName: "guideCheckMark"
        visible: guideState.showingCheck
        anchors.centerIn: parent
        width: 96
        height: 96
        radius: 48
        color: Qt.rgba(0.26, 0.63, 0.28, 0.4)
        scale: 0
        Label {
            anchors.centerIn: parent
            text: "check"
            font.family: "Material Icons"
            font.pixelSize: 72
            color: "white"
        }
    }
    NumberAnimation {
        id: checkAnimation
        objectName: "guideCheckAnimation"
        target: check
        property: "scale"
        from: 0
        to: 1.5
        duration: 500
        easing.type: Easing.OutElastic
    }
    Connections {
        target: guideState
        function onShowingCheckChanged() {
            if (guideState.showingCheck)
                checkAnimation.restart()
        }
    }

    component StepButton: Rectangle {
        id: stepButton
        property string icon
        signal tapped()
        y: guide.height - 0.35 * guide.height - height / 2
        width: 40
        height: 40
        radius: 20
        color: "#43A047"
        Label {
            anchors.centerIn: parent
            text: stepButton.icon
            font.family: "Material Icons"
            font.pixelSize: 28
            color: "white"
        }
        TapHandler { onTapped: stepButton.tapped() }
    }
}
