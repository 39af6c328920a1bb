// Picks an hour and a minute on two wheels; answers the picked time.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "timePickerDialog"

    property int hour: 0
    property int minute: 0
    signal picked(int hour, int minute)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 300, 300)
    title: qsTr("tTIME_PICKER")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function two(n) { return n < 10 ? "0" + n : "" + n }

    contentItem: RowLayout {
        spacing: 12
        Item { Layout.fillWidth: true }
        Tumbler {
            id: hours
            objectName: "timePickerHours"
            model: 24
            currentIndex: dialog.hour
            visibleItemCount: 5
            delegate: Label {
                required property int index
                text: dialog.two(index)
                font.pixelSize: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (hours.visibleItemCount / 2)
            }
        }
        Label {
            text: ":"
            font.pixelSize: 22
        }
        Tumbler {
            id: minutes
            objectName: "timePickerMinutes"
            model: 60
            currentIndex: dialog.minute
            visibleItemCount: 5
            delegate: Label {
                required property int index
                text: dialog.two(index)
                font.pixelSize: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (minutes.visibleItemCount / 2)
            }
        }
        Item { Layout.fillWidth: true }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "timePickerCancel"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "timePickerOk"
            text: qsTr("tOK")
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: picked(hours.currentIndex, minutes.currentIndex)
}
