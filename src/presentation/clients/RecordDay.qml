// The day of a record card: day and month above the year.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    property string dayAndMonth
    property string year
    spacing: 0
    Label {
        objectName: "recordDayAndMonth"
        Layout.alignment: Qt.AlignHCenter
        text: parent.dayAndMonth
        font.pixelSize: 14
        font.weight: Font.Medium
    }
    Label {
        objectName: "recordYear"
        Layout.alignment: Qt.AlignHCenter
        text: parent.year
        font.pixelSize: 11
        opacity: 0.8
    }
}
