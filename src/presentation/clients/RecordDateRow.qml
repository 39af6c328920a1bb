// The day row of a record dialog: the chosen day and "change", which opens the date
// picker between `first` and `last`; a dismissed picker keeps the day.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

RowLayout {
    id: row
    property date chosen: new Date()
    property date first
    property date last
    property string dayText
    spacing: 12
    Label {
        font.family: "Material Icons"
        font.pixelSize: 22
        text: "calendar_today"
    }
    Label {
        objectName: "recordDateText"
        Layout.fillWidth: true
        text: row.dayText
    }
    Button {
        objectName: "recordDateChange"
        flat: true
        font.capitalization: Font.MixedCase
        text: qsTr("tCHANGE")
        onClicked: Dialogs.open(picker, row, {selectedDate: row.chosen, from: row.first, to: row.last})
    }
    Component {
        id: picker
        DatePickerDialog {
            objectName: "recordDatePicker"
            onPicked: day => row.chosen = day
        }
    }
}
