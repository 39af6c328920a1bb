// Shows the app's snack bars one at a time at the bottom of the window and
// opens a failure's details when its action asks for them.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Item {
    id: host
    anchors.fill: parent
    z: 100

    Rectangle {
        id: bar
        objectName: "snackBar"
        visible: SnackBars.shown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: SnackBars.floating ? 24 : 0
        width: SnackBars.floating ? Math.min(parent.width - 32, 600) : parent.width
        height: Math.max(48, row.implicitHeight + 16)
        radius: SnackBars.floating ? 4 : 0
        color: SnackBars.background !== "" ? SnackBars.background
             : SnackBars.tone === "error" ? "#d32f2f"
             : SnackBars.tone === "warning" ? "#fb8c00"
             : SnackBars.tone === "primary" ? host.Material.primary : "#323232"

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            Label {
                objectName: "snackBarText"
                Layout.fillWidth: true
                text: SnackBars.text
                color: "white"
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "snackBarAction"
                visible: SnackBars.actionLabel !== ""
                flat: true
                text: SnackBars.actionLabel
                Material.foreground: "white"
                onClicked: SnackBars.triggerAction()
            }
        }
    }

    Component {
        id: detailsDialog
        ErrorDetailsPopup {
            afterSend: function() { Log.debug("ui", "Sending error report to admin: " + errorText) }
        }
    }

    Connections {
        target: SnackBars
        function onErrorDetailsRequested(errorText) {
            Dialogs.open(detailsDialog, host, {errorText: errorText})
        }
    }
}
