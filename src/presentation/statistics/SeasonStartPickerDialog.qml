// Edits a garden's four season start days; Save hands back the edited copy, Cancel nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics

Dialog {
    id: dialog

    property alias garden: picker.garden
    readonly property alias picker: picker
    // The edited garden, or null after Cancel.
    property var savedGarden: null
    signal finished(var garden)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: 420
    title: qsTr("tSetSeasonStartDates")
    closePolicy: Popup.CloseOnEscape

    SeasonStartPicker { id: picker }

    onOpened: savedGarden = null

    contentItem: ColumnLayout {
        Repeater {
            model: 4
            ItemDelegate {
                objectName: "seasonRow" + index
                Layout.fillWidth: true
                text: qsTr("tSEASON" + picker.firstSlot(index)) + ": " + (picker.days, picker.rowDateText(index)) + "   📅"
                onClicked: dayPicker.openFor(index)
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "seasonCancel"
            text: qsTr("tCANCEL")
            onClicked: {
                dialog.savedGarden = null
                dialog.close()
                dialog.finished(null)
            }
        }
        Button {
            objectName: "seasonSave"
            text: qsTr("tSAVE")
            onClicked: {
                dialog.savedGarden = picker.editedGarden(dialog)
                dialog.close()
                dialog.finished(dialog.savedGarden)
            }
        }
    }

    // The day picker of one season, limited to this year.
    Dialog {
        id: dayPicker
        objectName: "seasonDayPicker"
        property int season: 0
        modal: true
        anchors.centerIn: Overlay.overlay
        title: qsTr("tPickDateFor") + " " + qsTr("tSEASON" + picker.firstSlot(dayPicker.season))
        standardButtons: Dialog.Ok | Dialog.Cancel

        function openFor(index) {
            season = index
            month.currentIndex = picker.rowMonth(index)
            day.value = picker.rowDay(index)
            open()
        }

        onAccepted: picker.pickDay(season, month.currentIndex, day.value)

        contentItem: RowLayout {
            ComboBox {
                id: month
                objectName: "seasonMonth"
                model: 12
                displayText: Qt.locale(I18n.locale).monthName(currentIndex, Locale.ShortFormat)
                delegate: ItemDelegate {
                    text: Qt.locale(I18n.locale).monthName(index, Locale.ShortFormat)
                }
            }
            SpinBox {
                id: day
                objectName: "seasonDay"
                from: 1
                to: new Date(new Date().getFullYear(), month.currentIndex + 1, 0).getDate()
            }
        }
    }
}
