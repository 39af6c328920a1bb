// Shows the app's snack bars one at a time at the bottom of the window, above a narrow
// window's bottom bar, and opens a failure's details when its action asks for them.
// The bar keeps the taps on it (a tap there dismisses it); everything beside it gets its own.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Item {
    id: host
    anchors.fill: parent
    z: 100

    // A narrow window's pages have a bottom bar of this height, which the bar must leave free.
    readonly property real bottomBarClearance: RailModeController.formFactor(width) === 0 ? 60 : 0
    readonly property bool floats: SnackBars.floating || bottomBarClearance > 0

    // A popup of its own above every dialog, so that its action stays within reach while a
    // modal dialog dims the page; it covers only the bar, and takes no focus.
    Popup {
        id: popup
        objectName: "snackBarPopup"
        // Navigation closes the dialogs, not the message.
        property bool staysOverPages: true
        z: 10000
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 0
        background: Item {}
        // At once: a bar that follows another never waits for a closing one.
        enter: Transition {}
        exit: Transition {}
        width: host.floats ? Math.min(host.width - 32, 600) : host.width
        height: Math.max(48, row.implicitHeight + 16)
        x: (host.width - width) / 2
        y: host.height - height - host.bottomBarClearance - (host.floats ? 8 : 0) - (SnackBars.floating ? 16 : 0)

        contentItem: Rectangle {
            id: bar
            objectName: "snackBar"
            visible: SnackBars.shown
            radius: host.floats ? 4 : 0
            color: SnackBars.background !== "" ? SnackBars.background
                 : SnackBars.tone === "error" ? "#d32f2f"
                 : SnackBars.tone === "warning" ? "#fb8c00"
                 : SnackBars.tone === "primary" ? host.Material.primary : "#323232"

            MouseArea {
                objectName: "snackBarDismiss"
                anchors.fill: parent
                onClicked: SnackBars.dismiss()
            }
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
                    focusPolicy: Qt.NoFocus
                    text: SnackBars.actionLabel
                    Material.foreground: "white"
                    onClicked: SnackBars.triggerAction()
                }
            }
        }
    }
    Binding {
        target: SnackBars
        property: "coveredHeight"
        value: popup.visible && SnackBars.shown ? Math.max(0, host.height - popup.y) : 0
    }

    // Opened and closed with the queue's bar.
    function follow() {
        if (SnackBars.shown && !popup.visible)
            popup.open()
        else if (!SnackBars.shown && popup.visible)
            popup.close()
    }
    // Once the window and its overlay are there.
    Component.onCompleted: {
        SnackBars.paintIn(paintingWindow)
        Qt.callLater(host.follow)
    }
    // A bar's time counts from the first frame of this window that shows it.
    readonly property Window paintingWindow: Window.window
    onPaintingWindowChanged: SnackBars.paintIn(paintingWindow)
    Component.onDestruction: SnackBars.paintIn(null)
    Connections {
        target: SnackBars
        function onCurrentChanged() { host.follow() }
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
