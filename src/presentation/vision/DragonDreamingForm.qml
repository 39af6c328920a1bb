// The vision questionnaire's form: the vision text, the existing and desired elements, the
// nine weights, the three appearance scales and the two time values, with Reset and Save.
// It shows progress until the stored vision has loaded and takes no edits before; after a
// failed load it says so and offers a retry, and Save stays off until a load succeeded.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Vision

Column {
    id: form
    objectName: "dragonDreamingForm"

    property alias gardenId: formState.gardenId
    property alias userId: formState.userId
    readonly property DragonDreamingFormState state: formState
    readonly property bool ready: formState.loadState === "ready"

    // Opens the elements dialog over `current` titled `title`; `onChange` gets the list "OK" hands back.
    function showElementsDialog(onChange, current, title) {
        const dialog = Dialogs.open(elementsDialog, form, {elements: current, title: title})
        if (dialog)
            dialog.confirmed.connect(onChange)
        return dialog
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0

    DragonDreamingFormState { id: formState }
    // Once the opener has given the garden (a scene sets it just after creation).
    Component.onCompleted: Qt.callLater(formState.load)

    Component {
        id: elementsDialog
        VisionElementsDialog {}
    }

    component Heading: Label {
        width: parent ? parent.width : implicitWidth
        font.pixelSize: 18
        font.weight: Font.Medium
        wrapMode: Text.WordWrap
        topPadding: 12
        bottomPadding: 6
    }
    component BodyText: Label {
        width: parent ? parent.width : implicitWidth
        font.pixelSize: 14
        wrapMode: Text.WordWrap
        bottomPadding: 8
    }
    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: Material.dividerColor
    }
    component ElementChips: Column {
        id: chips
        property string which
        property string label
        property var elements: []
        width: parent ? parent.width : 0
        visible: elements.length > 0
        topPadding: 8
        spacing: 6
        Label {
            objectName: "dragonDreaming_" + chips.which + "ChipsLabel"
            text: chips.label
            font.pixelSize: 14
            font.weight: Font.Medium
        }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: chips.elements
                delegate: VisionChip {
                    objectName: "dragonDreaming_" + chips.which + "Chip"
                    text: modelData
                    removable: true
                    onRemoveRequested: formState.removeElement(chips.which, index)
                }
            }
        }
    }

    BusyIndicator {
        objectName: "dragonDreamingLoading"
        visible: formState.loadState === "loading" || formState.loadState === "idle"
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
    }
    Pane {
        objectName: "dragonDreamingLoadFailed"
        visible: formState.loadState === "failed"
        width: parent.width
        Material.background: Material.color(Material.Red, Material.Shade50)
        Material.elevation: 1
        Column {
            width: parent.width
            spacing: 8
            Label {
                width: parent.width
                text: qsTr("tDD_LOAD_ERROR")
                wrapMode: Text.WordWrap
                color: Material.color(Material.Red, Material.Shade900)
            }
            Button {
                objectName: "dragonDreamingRetry"
                text: qsTr("tRETRY")
                onClicked: formState.load()
            }
        }
    }

    Column {
        objectName: "dragonDreamingFields"
        width: parent.width
        enabled: form.ready
        opacity: form.ready ? 1 : 0.5

        Heading {
            text: qsTr("tDD_SECTION_VISION")
            font.italic: true
        }
        Label {
            text: qsTr("tDD_VISION_LABEL")
            font.pixelSize: 12
            color: visionField.activeFocus ? Material.accentColor : Material.hintTextColor
            bottomPadding: 4
        }
        TextArea {
            id: visionField
            objectName: "dragonDreamingVision"
            width: parent.width
            // Six lines high whatever it holds.
            height: Math.max(implicitHeight, 6 * font.pixelSize * 1.45 + topPadding + bottomPadding)
            placeholderText: qsTr("tDD_VISION_HINT")
            wrapMode: TextEdit.Wrap
            text: formState.vision
            onTextChanged: formState.vision = text
            leftPadding: 12
            rightPadding: 12
            topPadding: 10
            bottomPadding: 10
            background: Rectangle {
                radius: 4
                color: "transparent"
                border.width: visionField.activeFocus || formState.visionRefused ? 2 : 1
                border.color: formState.visionRefused ? Material.color(Material.Red)
                                                      : visionField.activeFocus ? Material.accentColor : Material.hintTextColor
            }
        }
        Label {
            objectName: "dragonDreamingVisionRequired"
            visible: formState.visionRefused
            leftPadding: 12
            topPadding: 4
            text: qsTr("tDD_REQUIRED")
            font.pixelSize: 12
            color: Material.color(Material.Red)
        }

        Heading { text: qsTr("tDD_SECTION_ELEMENTS") }
        BodyText { text: qsTr("tDD_SECTION_ELEMENTS_TEXT") }
        Row {
            width: parent.width
            spacing: 12
            Button {
                objectName: "dragonDreamingExistingButton"
                width: (parent.width - 12) / 2
                text: qsTr("tDD_EXISTING_ELEMENTS_BUTTON")
                font.capitalization: Font.MixedCase
                onClicked: form.showElementsDialog(list => formState.setElements("existing", list),
                                                   formState.existingElements, qsTr("tDD_EXISTING_ELEMENTS_LABEL"))
            }
            Button {
                objectName: "dragonDreamingDesiredButton"
                width: (parent.width - 12) / 2
                text: qsTr("tDD_DESIRED_ELEMENTS_BUTTON")
                font.capitalization: Font.MixedCase
                onClicked: form.showElementsDialog(list => formState.setElements("desired", list),
                                                   formState.desiredElements, qsTr("tDD_DESIRED_ELEMENTS_LABEL"))
            }
        }
        ElementChips {
            which: "existing"
            label: qsTr("tDD_EXISTING_ELEMENTS_CHIPS_LABEL")
            elements: formState.existingElements
        }
        ElementChips {
            which: "desired"
            label: qsTr("tDD_DESIRED_ELEMENTS_CHIPS_LABEL")
            elements: formState.desiredElements
        }

        Item { width: 1; height: 16 }
        Divider {}
        Heading { text: qsTr("tDD_ASPECTS_TEXT") }
        BodyText { text: qsTr("tDD_SECTION_WEIGHTS") }
        Repeater {
            // fixed for the layout's life
            model: VisionVocabulary.weightSliderKeys
            delegate: VisionSlider {
                objectName: "dragonDreamingWeight" + index
                title: qsTr(modelData)
                tooltip: qsTr("tDD_SECTION_WEIGHTS")
                maximum: 5
                value: formState.weights[index]
                onMoved: value => formState.setWeight(index, value)
            }
        }

        Heading { text: qsTr("tDD_APPEARANCE_TEXT") }
        Repeater {
            // fixed for the layout's life
            model: VisionVocabulary.scales
            delegate: VisionSlider {
                objectName: "dragonDreamingScale_" + modelData.key
                title: qsTr(modelData.titleKey)
                tooltip: qsTr(modelData.hintKey)
                maximum: 7
                value: formState.scales[index]
                onMoved: value => formState.setScale(index, value)
            }
        }

        Item { width: 1; height: 8 }
        Divider {}
        Heading { text: qsTr("tDD_TIME_PERSPECTIVE_TITLE") }
        BodyText { text: qsTr("tDD_TIME_PERSPECTIVE_TEXT") }
        VisionSlider {
            objectName: "dragonDreamingTimeNow"
            title: qsTr("tDD_TIME_NOW")
            maximum: 120
            value: formState.timeNow
            onMoved: value => formState.setTimeNow(value)
        }
        VisionSlider {
            objectName: "dragonDreamingTimeFuture"
            title: qsTr("tDD_TIME_FUTURE")
            maximum: 120
            value: formState.timeFuture
            onMoved: value => formState.setTimeFuture(value)
        }

        Item { width: 1; height: 16 }
        Row {
            width: parent.width
            spacing: 12
            OutlinedButton {
                objectName: "dragonDreamingReset"
                width: (parent.width - 12) / 2
                text: qsTr("tRESET")
                onClicked: formState.reset()
            }
            Button {
                objectName: "dragonDreamingSave"
                width: (parent.width - 12) / 2
                text: qsTr("tSAVE")
                highlighted: true
                font.capitalization: Font.MixedCase
                onClicked: formState.save()
            }
        }
    }
}
