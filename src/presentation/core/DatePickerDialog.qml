// Picks one day in a month grid between a first and a last day; answers the picked day.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "datePickerDialog"

    property date selectedDate: new Date()
    property date from: new Date(new Date().getFullYear() - 5, 0, 1)
    property date to: new Date(new Date().getFullYear() + 5, 0, 1)
    property string helpText
    property int shownYear: selectedDate.getFullYear()
    property int shownMonth: selectedDate.getMonth()
    signal picked(date day)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    title: helpText

    function inRange(day) {
        const d = new Date(day.getFullYear(), day.getMonth(), day.getDate())
        const first = new Date(from.getFullYear(), from.getMonth(), from.getDate())
        const last = new Date(to.getFullYear(), to.getMonth(), to.getDate())
        return d >= first && d <= last
    }
    function step(months) {
        const next = new Date(shownYear, shownMonth + months, 1)
        shownYear = next.getFullYear()
        shownMonth = next.getMonth()
    }

    ColumnLayout {
        width: parent.width
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "datePickerPrevious"
                text: "chevron_left"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                enabled: new Date(dialog.shownYear, dialog.shownMonth, 1) > dialog.from
                onClicked: dialog.step(-1)
            }
            Label {
                objectName: "datePickerMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.locale.standaloneMonthName(dialog.shownMonth) + " " + dialog.shownYear
                font.weight: Font.Medium
            }
            ToolButton {
                objectName: "datePickerNext"
                text: "chevron_right"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                enabled: new Date(dialog.shownYear, dialog.shownMonth + 1, 1) <= dialog.to
                onClicked: dialog.step(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grid.locale
        }
        MonthGrid {
            id: grid
            objectName: "datePickerGrid"
            Layout.fillWidth: true
            month: dialog.shownMonth
            year: dialog.shownYear
            locale: Qt.locale(Qt.uiLanguage)
            delegate: Label {
                required property var model
                readonly property bool pickable: model.month === grid.month && dialog.inRange(model.date)
                readonly property bool chosen: model.date.getFullYear() === dialog.selectedDate.getFullYear()
                                               && model.date.getMonth() === dialog.selectedDate.getMonth()
                                               && model.date.getDate() === dialog.selectedDate.getDate()
                objectName: "datePickerDay_" + model.day + (model.month === grid.month ? "" : "_other")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: pickable ? 1 : 0.3
                text: model.day
                color: chosen ? "white" : Material.foreground
                background: Rectangle {
                    visible: parent.chosen
                    radius: height / 2
                    color: Material.primary
                }
            }
            onClicked: day => {
                if (dialog.inRange(day)) {
                    dialog.selectedDate = day
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "datePickerCancel"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "datePickerOk"
            text: qsTr("tOK")
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: picked(selectedDate)
}
