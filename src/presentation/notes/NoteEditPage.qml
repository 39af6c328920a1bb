// Writing a note or a task: title and Markdown text, the garden it belongs to, photos,
// and the task's dates and repeat; saved through the note bloc, after which the page
// closes with true. Leaving it by the back arrow discards every change.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Discover
import Hortana.Notes

Page {
    id: page
    objectName: "noteEditPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    readonly property alias model: editor
    readonly property alias picker: picker

    NoteEditPageModel {
        id: editor
        arguments: page.routeArgs || ({})
        onCloseRequested: result => {
            if (AppRoot.router && AppRoot.router.topRouteName === "NoteEditRoute")
                AppRoot.router.popPage(result)
        }
        onContentReplaced: cursor => form.placeCursor(cursor)
    }
    Component.onCompleted: Qt.callLater(editor.start)
    Component.onDestruction: editor.close()

    // The page is the window's only visible page while it is on top; a window without the
    // focus (a scene's) still takes its keys.
    Shortcut {
        sequence: "Ctrl+S"
        context: Qt.ApplicationShortcut
        enabled: editor.ready && page.visible
        onActivated: editor.save()
    }

    ImagePicker {
        id: picker
        onPicked: paths => { if (paths.length > 0) editor.imagePicked(paths[0]) }
        onFailed: (source, error) => editor.pickFailed(source, error)
    }

    function askPhotoSource() {
        if (editor.busy)
            return
        Dialogs.open(sourceDialog, page, {})
    }
    function pickFrom(source) {
        if (source === "camera") {
            if (picker.cameraAvailable)
                picker.pickFromCamera()
            else
                editor.pickFailed("camera", qsTr("tNO_CAMERA_HERE"))
        } else {
            picker.pickFromGallery()
        }
    }
    function dictate() {
        if (editor.busy)
            return
        Dialogs.open(voiceSheet, page, {})
    }
    function pickDate(due) {
        if (editor.busy)
            return
        const range = editor.pickerRange(due)
        Dialogs.open(dateDialog, page, {selectedDate: range.start, from: range.from, to: range.to, due: due,
                                        startHour: range.hour, startMinute: range.minute})
    }

    Component {
        id: sourceDialog
        NotePhotoSourceDialog {
            onChosen: source => page.pickFrom(source)
        }
    }
    Component {
        id: voiceSheet
        NoteVoiceSheet {
            onDictated: markdown => editor.appendDictation(markdown)
        }
    }
    Component {
        id: dateDialog
        DatePickerDialog {
            property bool due: true
            property int startHour: 0
            property int startMinute: 0
            objectName: "noteDatePicker"
            onPicked: day => Dialogs.open(timeDialog, page, {day: day, due: due, hour: startHour, minute: startMinute})
        }
    }
    Component {
        id: timeDialog
        TimePickerDialog {
            property date day
            property bool due: true
            objectName: "noteTimePicker"
            onPicked: (hour, minute) => editor.setDate(due, day, hour, minute)
        }
    }

    header: ToolBar {
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "noteEditBack" }
            Label {
                objectName: "noteEditTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: editor.editing ? qsTr("tEDIT_NOTE") : qsTr("tADD_NOTE")
                font.pixelSize: 20
                elide: Label.ElideRight
            }
            BusyIndicator {
                visible: editor.saving
                running: visible
                implicitWidth: 32
                implicitHeight: 32
                Material.accent: AppRoot.theme.onStrongAccent
            }
            ToolButton {
                objectName: "noteSaveIcon"
                visible: !editor.saving
                enabled: editor.ready && !editor.busy
                text: "save"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tSAVE_NOTE")
                onClicked: editor.save()
            }
        }
    }

    BusyIndicator {
        objectName: "noteEditStarting"
        anchors.centerIn: parent
        visible: !editor.ready
        running: visible
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        visible: editor.ready
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 32, 760)
            x: (scroller.availableWidth - width) / 2
            spacing: 16
            Item { implicitHeight: 4 }
            NoteFormFields {
                id: form
                Layout.fillWidth: true
                model: editor
                // Dictation writes new notes only.
                dictationOffered: !editor.editing
                onDictateRequested: page.dictate()
            }
            GardenSelectorDropdown {
                Layout.fillWidth: true
                model: editor
            }
            NotePhotoSection {
                Layout.fillWidth: true
                model: editor
                onAddRequested: page.askPhotoSource()
            }
            MenuSeparator { Layout.fillWidth: true }
            TaskDetailsSection {
                Layout.fillWidth: true
                model: editor
                onPickRequested: due => page.pickDate(due)
            }
            Item { implicitHeight: 40 }
        }
    }

    footer: ToolBar {
        visible: editor.ready
        Material.background: page.Material.background
        implicitHeight: 64
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 16
            ComboBox {
                objectName: "notePublicChoice"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !editor.busy
                textRole: "label"
                model: [{label: "🌍  " + qsTr("tPUBLIC"), value: true}, {label: "🔒  " + qsTr("tPRIVATE"), value: false}]
                currentIndex: editor.isPublic ? 0 : 1
                onActivated: index => editor.isPublic = (index === 0)
            }
            Button {
                objectName: "noteSaveButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !editor.busy
                highlighted: true
                text: qsTr("tSAVE_NOTE")
                onClicked: editor.save()
            }
        }
    }
}
