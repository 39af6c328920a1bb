// A garden plant's care events as the event cubit holds them: picture, label and local
// date and time, with adding a note, changing the date and deleting.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenPlant

Column {
    id: list
    objectName: "eventListWidget"

    property var gardenPlantId: 0
    readonly property alias events: events

    width: parent ? parent.width : 300

    GardenPlantEventsModel {
        id: events
        gardenPlantId: list.gardenPlantId
    }
    // Loads once, after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: events.load()
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: events.loading && events.rows.length === 0
        running: visible
    }
    Label {
        objectName: "eventListEmpty"
        width: parent.width
        padding: 12
        horizontalAlignment: Text.AlignHCenter
        visible: !events.loading && events.rows.length === 0
        text: qsTr("tNO_ENTRIES")
    }
    Repeater {
        model: events.rows
        Pane {
            objectName: "eventRow"
            width: list.width
            Material.elevation: 1
            padding: 8
            RowLayout {
                width: parent.width
                spacing: 8
                SafeAssetImage {
                    objectName: "eventRowPicture"
                    visible: modelData.picture !== ""
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    path: modelData.picture
                    fit: Image.PreserveAspectFit
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "eventRowTitle"
                        Layout.fillWidth: true
                        text: qsTr(modelData.label)
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "eventRowDate"
                        Layout.fillWidth: true
                        text: events.dateText(modelData.date, I18n.locale)
                        color: "grey"
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: modelData.note !== ""
                        text: modelData.note
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                    }
                }
                RowButton {
                    objectName: "eventRowAddNote"
                    iconName: "add"
                    colour: "#FF9800"
                    tooltipKey: "tADD_NOTE"
                    onClicked: Dialogs.open(noteDialog, list, {eventId: modelData.id, startText: modelData.note})
                }
                RowButton {
                    objectName: "eventRowEdit"
                    iconName: "edit"
                    colour: "#2196F3"
                    tooltipKey: "tEDIT"
                    onClicked: Dialogs.open(datePicker, list, {eventId: modelData.id, selectedDate: modelData.date,
                                                               from: events.firstPickableDay(),
                                                               to: events.lastPickableDay()})
                }
                RowButton {
                    objectName: "eventRowDelete"
                    iconName: "delete"
                    colour: "#F44336"
                    tooltipKey: "tDELETE"
                    onClicked: events.remove(modelData.id)
                }
            }
        }
    }

    component RowButton: ToolButton {
        id: rowButton
        property string iconName
        property color colour
        property string tooltipKey
        text: iconName
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 22
        Material.foreground: colour
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.text: qsTr(tooltipKey)
    }

    Component {
        id: noteDialog
        EventNoteDialog {
            property var eventId
            onAccepted: events.changeNote(eventId, text)
        }
    }
    Component {
        id: datePicker
        DatePickerDialog {
            property var eventId
            helpText: qsTr("tPickDateForEvent")
            onPicked: day => events.changeDate(eventId, day)
        }
    }
}
