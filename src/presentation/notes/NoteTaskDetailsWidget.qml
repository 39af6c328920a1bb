// A note's task: whether it is done (a check box, a spinner while a change is stored), then
// its due date, reminder and repetition, those it has.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Rectangle {
    id: box
    objectName: "noteTaskDetails"

    property bool done: false
    property bool busy: false
    // Each {icon, text}.
    property var lines: []
    property bool enabledForUser: true
    signal changed(bool done)

    implicitHeight: content.implicitHeight + 32
    radius: 12
    border.width: 1
    border.color: Material.dividerColor
    color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.04)

    ColumnLayout {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        Label {
            text: "Task Details"
            font.pixelSize: 22
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                implicitWidth: 48
                implicitHeight: 48
                BusyIndicator {
                    objectName: "noteTaskBusy"
                    anchors.centerIn: parent
                    visible: box.busy
                    running: visible
                    implicitWidth: 28
                    implicitHeight: 28
                }
                CheckBox {
                    objectName: "noteTaskCheck"
                    anchors.centerIn: parent
                    visible: !box.busy
                    enabled: box.enabledForUser
                    scale: 1.2
                    checked: box.done
                    onToggled: box.changed(checked)
                }
            }
            Label {
                objectName: "noteTaskState"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: box.done ? "Task Completed" : "Task Pending"
                font.pixelSize: 16
                font.weight: Font.Bold
                font.strikeout: box.done
                color: box.done ? "grey" : box.Material.foreground
                wrapMode: Text.Wrap
            }
        }
        // The rows stand in a Column: a layout of this Qt may still read a row a new
        // model has just destroyed when its size changes before its next polish.
        Column {
            id: lineRows
            Layout.fillWidth: true
            spacing: 8
            visible: lineRepeater.count > 0
            Repeater {
                id: lineRepeater
                model: box.lines
                RowLayout {
                    required property var modelData
                    objectName: "noteTaskLine"
                    width: lineRows.width
                    spacing: 8
                    Label {
                        text: modelData.icon
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        color: box.Material.primary
                    }
                    Label {
                        objectName: "noteTaskLineText"
                        Layout.fillWidth: true
                        text: modelData.text
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
