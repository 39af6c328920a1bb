// The task part of a note: the switch that makes it a task and, while it is one, the due
// date, the reminder, the repeat interval and (for a note that had a task) the done box.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Notes

ColumnLayout {
    id: section
    objectName: "taskDetailsSection"

    property NoteEditPageModel model: null
    readonly property bool busy: model ? model.busy : false
    // The details grow and shrink only when the switch is flipped, not as the page opens.
    property bool animate: false
    signal pickRequested(bool due)

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Label {
            text: section.model && section.model.isTask ? "check_circle" : "radio_button_unchecked"
            font.family: "Material Icons"
            font.pixelSize: 22
            color: section.model && section.model.isTask ? section.Material.primary : section.Material.foreground
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("tMARK_AS_TASK")
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }
        Switch {
            id: taskSwitch
            objectName: "isTaskSwitch_" + (section.model && section.model.isTask ? "true" : "false")
            enabled: !section.busy
            checked: section.model ? section.model.isTask : false
            onToggled: {
                section.animate = true
                section.model.setTask(checked)
            }
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: section.model && section.model.isTask ? details.implicitHeight : 0
        clip: true
        Behavior on implicitHeight {
            enabled: section.animate
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }

        ColumnLayout {
            id: details
            width: parent.width
            spacing: 0
            visible: section.model && section.model.isTask
            DateTimePickerTile {
                objectName: "dueDateTile"
                Layout.fillWidth: true
                iconName: "event"
                label: qsTr("tDUE_DATE")
                enabled: !section.busy
                value: section.model ? section.model.dueDate : new Date(NaN)
                valueText: section.model ? section.model.formatDateTime(section.model.dueDate) : ""
                onPicked: section.pickRequested(true)
                onCleared: section.model.clearDueDate()
            }
            DateTimePickerTile {
                objectName: "reminderTile"
                Layout.fillWidth: true
                iconName: "notifications_active"
                label: qsTr("tREMINDER")
                enabled: !section.busy
                value: section.model ? section.model.reminderDate : new Date(NaN)
                valueText: section.model ? section.model.formatDateTime(section.model.reminderDate) : ""
                onPicked: section.pickRequested(false)
                onCleared: section.model.clearReminder()
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 16
                Label {
                    text: "repeat"
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    color: section.Material.primary
                }
                Label {
                    text: qsTr("tREPEAT")
                }
                ComboBox {
                    objectName: "repeatDropdown"
                    Layout.fillWidth: true
                    enabled: !section.busy
                    model: section.model ? section.model.repeatNames() : []
                    currentIndex: section.model ? section.model.repeatIndex : 0
                    onActivated: index => section.model.repeatIndex = index
                    delegate: ItemDelegate {
                        required property int index
                        required property var modelData
                        objectName: "repeatOption_" + index
                        width: ListView.view ? ListView.view.width : implicitWidth
                        text: modelData
                        highlighted: ListView.view ? ListView.view.currentIndex === index : false
                    }
                }
            }
            CheckBox {
                objectName: "taskDoneBox"
                visible: section.model && section.model.hadTask
                Layout.fillWidth: true
                enabled: !section.busy
                text: qsTr("tMARK_TASK_DONE")
                checked: section.model ? section.model.done : false
                onToggled: section.model.done = checked
            }
        }
    }
}
